/*
 * Draws a balance report as one SVG document, built up as a string from small helpers that return
 * an element or a group of them. BalanceChart writes the root and the background, then appends the
 * roster plot and, below it, the ladder plot. Axes draws the frame for both, and each plot has to
 * turn its values into y by the same formula as Axes, or the points would not fit the grid lines.
 * SVG's y grows downwards, so larger values get a smaller y.
 */
#include "autoplay/balance_chart.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

#include "autoplay/balance_report.hpp"

namespace kickrally {
namespace {

constexpr double kWidth = 640;
constexpr double kPlotLeft = 60;
constexpr double kPlotRight = 620;
constexpr double kPlotHeight = 180;
// The plots are stacked: the roster's frame runs from 40 to 220 with its names at 236, the
// ladder's from 290 to 470 with its title at 280. Moving one means checking the gap between them.
constexpr double kRosterTop = 40;
constexpr double kLadderTop = 290;

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Names and labels come from the designers' data: the characters XML gives a meaning to.
std::string Escaped(const std::string& text) {
    std::string out;
    // One pass over the input, so that the ampersand which starts a replacement is not itself
    // replaced.
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string Text(double x, double y, const std::string& text, const char* anchor = "middle") {
    return "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" text-anchor=\"" + anchor + "\">" +
           Escaped(text) + "</text>\n";
}

// Styles are written on each element, which every SVG reader understands (a style sheet is not
// read by all of them).
constexpr const char* kGrid = "stroke=\"#ddd\"";
constexpr const char* kError = "stroke=\"#555\" stroke-width=\"2\"";

std::string Line(double x1, double y1, double x2, double y2, const char* style) {
    return "<line x1=\"" + Number(x1) + "\" y1=\"" + Number(y1) + "\" x2=\"" + Number(x2) +
           "\" y2=\"" + Number(y2) + "\" " + style + "/>\n";
}

std::string Polyline(const std::string& points, const char* colour) {
    return "<polyline points=\"" + points + "\" fill=\"none\" stroke=\"" + colour +
           "\" stroke-width=\"2\"/>\n";
}

// A frame with horizontal grid lines from 0 to `top`, labelled at each step.
std::string Axes(double y0, double top, double step, const std::string& title) {
    std::string svg = Text(kPlotLeft, y0 - 10, title, "start");
    // With a top of 100, the value 20 lies 36 units above the lower edge. The small tolerance
    // keeps the top line when repeated adding of step ends a little past it. Both top and step
    // must be above zero.
    for (double value = 0; value <= top + 1e-9; value += step) {
        const double y = y0 + kPlotHeight - value / top * kPlotHeight;
        svg += Line(kPlotLeft, y, kPlotRight, y, kGrid);
        svg += Text(kPlotLeft - 6, y + 4, std::to_string(static_cast<long>(value)), "end");
    }
    return svg;
}

std::string RosterPlot(const BalanceReport& report) {
    std::string svg =
        Axes(kRosterTop, 100, 20, "User's win % along the roster (bars: one standard error)");
    const std::size_t n = report.roster.size();
    if (n == 0) {
        return svg;
    }
    const double gap = (kPlotRight - kPlotLeft) / static_cast<double>(n);
    auto y = [](double percent) { return kRosterTop + kPlotHeight - percent / 100 * kPlotHeight; };
    std::string points;
    for (std::size_t i = 0; i < n; ++i) {
        const RosterRow& row = report.roster[i];
        // Each opponent stands in the middle of an equal slot: with 7 of them gap is 80 and the
        // first two are at 100 and 180.
        const double x = kPlotLeft + gap * (static_cast<double>(i) + 0.5);
        const double p = row.wins.percent(), e = row.wins.standardError();
        // The bar is cut to the range 0 to 100 so that it stays inside the frame: 97 with an error
        // of 5 ends at 100.
        svg += Line(x, y(std::min(100.0, p + e)), x, y(std::max(0.0, p - e)), kError);
        svg += "<circle cx=\"" + Number(x) + "\" cy=\"" + Number(y(p)) +
               "\" r=\"4\" fill=\"#1565c0\"/>\n";
        svg += Text(x, kRosterTop + kPlotHeight + 16, row.opponent);
        points += Number(x) + "," + Number(y(p)) + " ";
    }
    svg += Polyline(points, "#1565c0");
    return svg;
}

std::string LadderPlot(const BalanceReport& report) {
    const std::vector<int>& balance = report.ladder.balance;
    int most = 0;
    for (int coins : balance) {
        most = std::max(most, coins);
    }
    // Grid steps of 1, 2 or 5 times a power of ten, about five of them.
    double step = 1;
    // The factors 2, 2.5 and 2 repeat, giving 1, 2, 5, 10, 20, 50. For a highest balance of 730
    // the loop stops at 200, as 730 / 200 is no longer above 5, and top becomes 200 * (3 + 1) =
    // 800.
    for (int k = 0; most / step > 5; ++k) {
        step *= k % 3 == 1 ? 2.5 : 2;
    }
    const double top =
        std::max(step, step * static_cast<double>(static_cast<long>(most / step) + 1));
    std::string svg = Axes(kLadderTop, top, step, "Coin balance after each match of the ladder");
    const std::size_t n = balance.size();
    std::string points;
    for (std::size_t i = 0; i < n; ++i) {
        // A single match is put in the middle, which also avoids dividing by n - 1 = 0.
        const double x =
            kPlotLeft + (kPlotRight - kPlotLeft) * (n > 1 ? static_cast<double>(i) / (n - 1) : 0.5);
        const double y = kLadderTop + kPlotHeight - balance[i] / top * kPlotHeight;
        points += Number(x) + "," + Number(y) + " ";
    }
    svg += Polyline(points, "#ef6c00");
    svg += Text(kPlotLeft, kLadderTop + kPlotHeight + 16, "match 1", "start");
    svg += Text(kPlotRight, kLadderTop + kPlotHeight + 16, "match " + std::to_string(n), "end");
    return svg;
}

}  // namespace

std::string BalanceChart(const BalanceReport& report) {
    const double height = kLadderTop + kPlotHeight + 30;
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(kWidth) +
                      "\" height=\"" + Number(height) + "\" viewBox=\"0 0 " + Number(kWidth) + " " +
                      Number(height) + "\">\n";
    // SVG paints in document order, so the background has to come before the plots.
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg += RosterPlot(report);
    svg += LadderPlot(report);
    svg += "</svg>\n";
    return svg;
}

}  // namespace kickrally
