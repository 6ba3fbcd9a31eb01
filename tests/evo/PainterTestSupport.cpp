// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "evo/PainterTestSupport.h"

#include <cstring>

namespace EvoTest {

Lines FakePainter::Logged() {
    // fSeen counts the lines already handed out, so a line is returned once. Groups() reads
    // through here too and uses up the lines it folds.
    Lines lines(fLog->begin() + static_cast<std::ptrdiff_t>(fSeen), fLog->end());
    fSeen = fLog->size();
    return lines;
}

Lines FakePainter::Groups(bool withArguments) {
    Lines groups;
    for (const std::string& line : Logged()) {
        const std::string component = line.substr(0, line.find('.'));
        const std::string name = line.substr(line.find('.') + 1);
        // A line is a call when '(' comes before any '='. "text.DrawText(a=b)" counts as a call,
        // while "paint.penColor=(1)" counts as a setting. A line with neither sign also passes as
        // a call, since both searches give npos, and keeps its whole name.
        const bool call = name.find_first_of("=(") == name.find('(');
        std::string group = call && withArguments ? name : name.substr(0, name.find_first_of("=("));
        if (group.starts_with("pen") || group.starts_with("edge")) group = "pen";
        if (group.starts_with("brush")) group = "brush";
        if (group.starts_with("font") || group.starts_with("format") || group.starts_with("shadow"))
            group = "settings";
        // Only neighbours are folded, so a group that returns after another one is listed again
        // and the order stays visible.
        if (groups.empty() || groups.back() != component + "." + group)
            groups.push_back(component + "." + group);
    }
    return groups;
}

bool AllPixels(const Evo::TEvoBitmap& bitmap, uint32_t argb) {
    for (size_t pixel = 0; pixel < bitmap.fPixels->Size(); pixel += 4) {
        uint32_t value = 0;
        std::memcpy(&value, bitmap.fPixels->Data() + pixel, 4);
        if (value != argb) return false;
    }
    return true;
}

}  // namespace EvoTest
