#pragma once
// How a figure wears the shop's items: the hair shapes, the heads and bodies per gender and the
// colour of every kit item, built from the catalogue onto the figure, with the customizers that
// switch them. Used for the user's character in the match and for the shop's preview.

#include <vector>

#include "economy/shop_item_data.hpp"

namespace kickrally {

class CharacterCustomizer2;
class CharacterFigure;

// `preview`: the shop's try-on figure, dressed only by the shop's own calls.
CharacterCustomizer2& MakeDressable(CharacterFigure& figure,
                                    const std::vector<ShopItemData>& catalogue, bool preview);

}  // namespace kickrally
