#pragma once
// The balance report's chart: the user's win rate along the roster, with its standard error,
// above the coin balance along the ladder run, as a small SVG picture.

#include <string>

namespace kickrally {

struct BalanceReport;

// The SVG document, written directly (a picture of two plots needs no library).
std::string BalanceChart(const BalanceReport& report);

}  // namespace kickrally
