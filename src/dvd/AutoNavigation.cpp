// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "dvd/AutoNavigation.h"

#include <cmath>
#include <limits>
#include <vector>

#include "dvd/DVDButton.h"

namespace {

// A button with the centre of its rectangle, page coordinates, y downward.
struct TPlaced {
    TDVDButton* button;
    float x;
    float y;
};

enum class TDirection { Left, Right, Up, Down };

// Squared distances and slopes between every two buttons, row-major, in
// single precision: the ties they give decide between equal candidates.
struct TGeometry {
    explicit TGeometry(const std::vector<TPlaced>& placed) : count(placed.size()) {
        distance.resize(count * count);
        slope.resize(count * count);
        for (size_t i = 0; i < count; ++i) {
            for (size_t j = 0; j < count; ++j) {
                const float dx = placed[i].x - placed[j].x;
                const float dy = placed[i].y - placed[j].y;
                distance[i * count + j] = dx * dx + dy * dy;
                slope[i * count + j] =
                    std::fabs(dx) > 0.001 ? std::fabs(dy / dx) : std::numeric_limits<float>::infinity();
            }
        }
    }

    size_t count;
    std::vector<float> distance;
    std::vector<float> slope;
};

// The neighbour of button i in one direction: the nearest in that direction,
// else, wrapping round, the one farthest along the same row or column.
TDVDButton* ChooseNeighbour(const std::vector<TPlaced>& placed, const TGeometry& geometry, size_t i,
                            TDirection direction) {
    const bool horizontal = direction == TDirection::Left || direction == TDirection::Right;
    // Ahead of the button in the direction; behind or level for the wrap.
    const auto ahead = [&](const TPlaced& other) {
        switch (direction) {
            case TDirection::Left:
                return other.x < placed[i].x;
            case TDirection::Right:
                return other.x > placed[i].x;
            case TDirection::Up:
                return other.y < placed[i].y;
            case TDirection::Down:
                return other.y > placed[i].y;
        }
        return false;
    };
    // Lower is better: the flattest line across, the steepest up and down.
    const auto slopeKey = [&](float slope) { return horizontal ? slope : -slope; };

    for (const bool wrap : {false, true}) {
        size_t best = placed.size();
        float bestDistance = 0.0f;
        float bestKey = 0.0f;
        for (size_t j = 0; j < placed.size(); ++j) {
            if (j == i || ahead(placed[j]) == wrap) continue;
            const float slope = geometry.slope[i * geometry.count + j];
            const bool inLine =
                horizontal ? slope <= (wrap ? 0.5f : 1.0f) : (wrap ? slope >= 2.0f : slope > 1.0f);
            if (!inLine) continue;
            const float distance = geometry.distance[i * geometry.count + j];
            const float key = slopeKey(slope);
            const bool better =
                best == placed.size() ||
                (wrap ? key < bestKey || (key == bestKey && distance > bestDistance)
                      : distance < bestDistance || (distance == bestDistance && key < bestKey));
            if (!better) continue;
            best = j;
            bestDistance = distance;
            bestKey = key;
        }
        if (best < placed.size()) return placed[best].button;
    }
    return nullptr;
}

}  // namespace

void AutoNavigateButtons(TDVDButton* const* buttons, int32_t count) {
    std::vector<TPlaced> placed;
    for (int32_t i = 0; i < count; ++i) {
        // Templates and read projects may hold buttons without a rectangle.
        const Evo::TEvoBaseRect* const rect = buttons[i] != nullptr ? buttons[i]->GetContentRect() : nullptr;
        if (rect != nullptr)
            placed.push_back({buttons[i], (rect->x1 + rect->x2) / 2, (rect->y1 + rect->y2) / 2});
    }
    if (placed.size() < 2) return;
    const TGeometry geometry(placed);
    for (size_t i = 0; i < placed.size(); ++i) {
        TDVDButton& button = *placed[i].button;
        button.SetLeftButton(ChooseNeighbour(placed, geometry, i, TDirection::Left));
        button.SetRightButton(ChooseNeighbour(placed, geometry, i, TDirection::Right));
        button.SetUpButton(ChooseNeighbour(placed, geometry, i, TDirection::Up));
        button.SetDownButton(ChooseNeighbour(placed, geometry, i, TDirection::Down));
    }
}
