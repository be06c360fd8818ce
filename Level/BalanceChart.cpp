/*
 * Draws a recorded run as one SVG text. BalanceChartSvg appends elements to the Canvas string from
 * back to front, since SVG paints in document order: background, shading for the times without
 * fire, four stacked panels with their marks, then the time axis and the key. Panel draws one
 * frame with its lines, and Canvas::X gives lines, ticks and shading the same time scale, so they
 * line up from panel to panel. The scale must be set before anything is drawn.
 */
#include "Level/BalanceChart.h"

#include <algorithm>
#include <functional>
#include <vector>

#include <fmt/format.h>

#include "Level/BalanceRecorder.h"

namespace game {
namespace {

using Kind = BalanceRecorder::Kind;
using Row = BalanceRecorder::Row;

constexpr double kWidth = 1200, kLeft = 70, kRight = 20, kTop = 60, kPanel = 170, kSpace = 40;

struct Series {
    std::string name;
    std::string color;
    std::function<double(const Row&)> value;
    double max = 0;  // 0: the series' own largest value
};

// The growing text and its time scale. X maps minutes to pixels between the margins: in a run of
// 120 minutes, minute 60 lands at 70 + 1110 / 2 = 625.
struct Canvas {
    std::string out;
    double minutes = 1;
    double X(double minute) const { return kLeft + (kWidth - kLeft - kRight) * minute / minutes; }
};

// Used for both the ticks and the key at the foot, so the two agree.
const char* KindColor(Kind kind) {
    switch (kind) {
        case Kind::Stage:
            return "#9AA7B4";
        case Kind::Rank:
            return "#FF8A2A";
        case Kind::Weapon:
            return "#7B4FD6";
        case Kind::Campfire:
            return "#E0402A";
        case Kind::Zone:
            return "#2F8F5B";
        case Kind::Companion:
            return "#2A7FE0";
        default:
            return "#1D2B3A";
    }
}

// Each series is scaled to its own top, so lines in one panel can be compared in shape but not in
// height unless they are given the same max. The label beside the title names that top.
void Panel(Canvas& c, const std::vector<Row>& rows, double top, const std::string& title,
           const std::vector<Series>& series, const std::string& unit) {
    const double bottom = top + kPanel;
    c.out += fmt::format(R"(<rect x="{}" y="{}" width="{}" height="{}" fill="none" stroke="#C9D8E6"/>)"
                         "\n",
                         kLeft, top, kWidth - kLeft - kRight, kPanel);
    c.out += fmt::format(R"(<text x="{}" y="{}" font-size="14" font-weight="bold">{}</text>)"
                         "\n",
                         kLeft, top - 8, title);
    // Text cannot be measured here, so widths are estimated from the letter count: 8 per title
    // letter, 7 per label letter. The title "Bank" puts the first label at 70 + 32 + 30 = 132.
    double legend = kLeft + 8 * static_cast<double>(title.size()) + 30;
    for (const Series& s : series) {
        double max = s.max;
        if (max <= 0)
            for (const Row& r : rows)
                max = std::max(max, s.value(r));
        // A series that stays at zero gets a top of 1, which avoids dividing by zero and draws it
        // flat along the bottom.
        if (max <= 0) max = 1;
        // SVG y grows downwards, hence the subtraction from bottom. A value of 15 with top 30 sits
        // 85 above it; values over the top are held at the frame.
        auto y = [&](const Row& r) { return bottom - kPanel * std::min(1.0, s.value(r) / max); };
        // Starts the line at minute 0 with the first row's value; without rows, the line is a
        // single point in the lower left corner.
        std::string points = fmt::format("{:.1f},{:.1f}", c.X(0), rows.empty() ? bottom : y(rows.front()));
        for (const Row& r : rows)
            points += fmt::format(" {:.1f},{:.1f}", c.X(r.minute),
                                  bottom - kPanel * std::min(1.0, s.value(r) / max));
        c.out += fmt::format(R"(<polyline fill="none" stroke="{}" stroke-width="2" points="{}"/>)"
                             "\n",
                             s.color, points);
        const std::string label = fmt::format("{} (top {:.0f}{})", s.name, max, unit);
        c.out += fmt::format(R"(<text x="{:.0f}" y="{}" font-size="12" fill="{}">{}</text>)"
                             "\n",
                             legend, top - 8, s.color, label);
        legend += 7.0 * static_cast<double>(label.size()) + 18;
    }
}

}  // namespace

std::string BalanceChartSvg(const BalanceRecorder& run, const std::string& title) {
    const std::vector<Row>& rows = run.rows();
    Canvas c;
    // The number of rows serves as the length in minutes; the minimum of 1 keeps X from dividing
    // by zero for an empty run.
    c.minutes = std::max(1.0, static_cast<double>(rows.size()));
    const double height = kTop + 4 * (kPanel + kSpace) + 30;
    c.out = fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}" )"
                        R"(font-family="sans-serif" fill="#1D2B3A">)"
                        "\n"
                        R"(<rect width="100%" height="100%" fill="#FFFFFF"/>)"
                        "\n"
                        R"(<text x="{}" y="24" font-size="18" font-weight="bold">{}</text>)"
                        "\n",
                        kWidth, height, kLeft, title);

    // The fire's dark minutes behind every panel.
    const double panelsTop = kTop, panelsBottom = kTop + 4 * (kPanel + kSpace) - kSpace;
    // The fire counts as out from the start, so the time before it is first lit is shaded too.
    double outSince = 0;
    bool out = true;
    // Takes seconds, while X takes minutes. The minimum width of 0.5 keeps a very short outage
    // visible.
    auto shade = [&](double from, double to) {
        c.out += fmt::format(
            R"(<rect x="{:.1f}" y="{}" width="{:.1f}" height="{}" fill="#A8E4FF" opacity="0.35"/>)"
            "\n",
            c.X(from / 60), panelsTop, std::max(0.5, c.X(to / 60) - c.X(from / 60)),
            panelsBottom - panelsTop);
    };
    // The flag pairs the moments up: a second FireLit or FireOut in a row changes nothing.
    for (const auto& m : run.moments()) {
        if (m.kind == Kind::FireLit && out) {
            shade(outSince, m.seconds);
            out = false;
        } else if (m.kind == Kind::FireOut && !out) {
            outSince = m.seconds;
            out = true;
        }
    }
    // A fire still out when the run ends has no closing moment, so the shade reaches to the end.
    if (out) shade(outSince, run.seconds());

    const int topRank = rows.empty() ? 1 : std::max(1, rows.back().rank);
    // At least 1, because the purchases are divided by it.
    const int items = std::max(1, run.shop().items);
    double top = kTop + 16;
    Panel(c, rows, top, "Progress",
          {{"level", "#1D2B3A", [](const Row& r) { return r.level; }, 30},
           {"rank", "#FF8A2A", [](const Row& r) { return r.rank; }, static_cast<double>(topRank)},
           {"campfire level", "#E0402A", [](const Row& r) { return r.campfireLevel; }, 3},
           {"shop bought", "#7B4FD6", [items](const Row& r) { return 100.0 * r.purchases / items; }, 100}},
          "");
    // Unlocks as ticks over the progress panel, the last one (the empty shop) as a long line.
    for (const auto& m : run.moments()) {
        // Moments carry seconds and the scale wants minutes. Stage ticks are 6 long and the other
        // unlocks 14, so the rarer steps stand out among the many stages.
        const double x = c.X(m.seconds / 60);
        if (m.kind == Kind::ShopEmpty)
            c.out += fmt::format(R"(<line x1="{0:.1f}" x2="{0:.1f}" y1="{1}" y2="{2}" stroke="#7B4FD6" )"
                                 R"(stroke-dasharray="6 4"/>)"
                                 "\n",
                                 x, panelsTop, panelsBottom);
        else if (m.kind != Kind::Death && m.kind != Kind::FireOut && m.kind != Kind::FireLit)
            c.out += fmt::format(R"(<line x1="{0:.1f}" x2="{0:.1f}" y1="{1}" y2="{2}" stroke="{3}"/>)"
                                 "\n",
                                 x, top, top + (m.kind == Kind::Stage ? 6 : 14), KindColor(m.kind));
    }
    top += kPanel + kSpace;
    Panel(c, rows, top, "Bank",
          {{"meat", "#E0566B", [](const Row& r) { return r.meatBanked; }, 0},
           {"gems", "#1FA6B0", [](const Row& r) { return r.gemsBanked; }, 0},
           {"wood", "#A66A3A", [](const Row& r) { return r.woodBanked; }, 0}},
          "");
    top += kPanel + kSpace;
    // Both wood lines get this shared top, so the gap between them shows the wood banked but not
    // burned. With tops of their own, each line would fill the panel and the gap would mean
    // nothing.
    double wood = 1;
    for (const Row& r : rows)
        wood = std::max(wood, static_cast<double>(r.woodIncome));
    Panel(c, rows, top, "Wood since the start",
          {{"banked", "#A66A3A", [](const Row& r) { return static_cast<double>(r.woodIncome); }, wood},
           {"burned", "#FF6A1A", [](const Row& r) { return static_cast<double>(r.woodBurned); }, wood}},
          "");
    top += kPanel + kSpace;
    Panel(c, rows, top, "Lowest health each minute",
          {{"health", "#2F5D46", [](const Row& r) { return 100.0 * r.lowestHealth; }, 100}}, " %");
    // Six tenths of the way down the panel, which is the 40 % mark on its fixed 0..100 scale.
    c.out += fmt::format(
        R"(<line x1="{}" x2="{}" y1="{:.1f}" y2="{:.1f}" stroke="#FF3B30" stroke-dasharray="4 4"/>)"
        "\n",
        kLeft, kWidth - kRight, top + kPanel * 0.6, top + kPanel * 0.6);
    // Deaths are drawn here, near the foot of the health panel, and were left out of the ticks
    // above.
    for (const auto& m : run.moments())
        if (m.kind == Kind::Death)
            c.out += fmt::format(R"(<circle cx="{:.1f}" cy="{:.1f}" r="5" fill="#FF3B30"/>)"
                                 "\n",
                                 c.X(m.seconds / 60), top + kPanel - 5);

    // The time axis under the last panel, a mark every half hour.
    const double axis = top + kPanel;
    // Labels read hours:minutes, so minute 90 becomes 1:30; a run shorter than half an hour shows
    // only 0:00.
    for (int minute = 0; minute <= static_cast<int>(c.minutes); minute += 30)
        c.out +=
            fmt::format(R"(<text x="{:.1f}" y="{:.0f}" font-size="12" text-anchor="middle">{}:{:02}</text>)"
                        "\n",
                        c.X(minute), axis + 18, minute / 60, minute % 60);
    // The text element opened here stays open through the loop, which adds one coloured span per
    // kind; the closing tag comes with the last spans below.
    c.out += fmt::format(R"(<text x="{}" y="{:.0f}" font-size="12">ticks: )", kLeft, height - 6);
    for (Kind kind : {Kind::Stage, Kind::Rank, Kind::Weapon, Kind::Campfire, Kind::Zone, Kind::Companion})
        c.out +=
            fmt::format(R"(<tspan fill="{}">{} </tspan>)", KindColor(kind), BalanceRecorder::KindName(kind));
    c.out += R"(<tspan fill="#FF3B30">● death </tspan><tspan fill="#5AB8E0">■ fire out </tspan>)"
             R"(<tspan fill="#7B4FD6">- - shop empty</tspan></text>)"
             "\n</svg>\n";
    return c.out;
}

}  // namespace game
