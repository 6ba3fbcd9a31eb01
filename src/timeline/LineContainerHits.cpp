// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// What lies under a point of the container: the row, the clip on a line's
// track, and the envelopes on a clip.
#include <vector>

#include "timeline/LineContainer.h"
#include "timeline/RowKinds.h"

namespace {

bool SpansRow(const TORBBaseLine2& row, int y) {
    return row.DrawRect().top <= y && y <= row.DrawRect().bottom;
}

// The shown selections of line that span track pixel u, in the order a
// click meets them: on a selected line its active selection comes first.
std::vector<TORBSelection2*> SelectionsAt(const TORBLine2& line, int u) {
    std::vector<TORBSelection2*> found;
    TORBSelection2* active = line.Selected() ? line.SelectedSelection() : nullptr;
    const auto visit = [&found, u](TORBSelection2* selection) {
        const Platform::RECT& rect = selection->DrawRect();
        if (selection->Visible() && rect.left <= u && u <= rect.right) found.push_back(selection);
    };
    if (active != nullptr) visit(active);
    for (int i = 0; i < line.GetSelectionCount(); ++i)
        if (TORBSelection2* selection = line.GetSelection(i); selection != active) visit(selection);
    return found;
}

}  // namespace

TORBDrawItem2* TORBLineContainer2::GetObjectByCoordinate(int x, int y) const {
    for (const auto& owned : fRows) {
        TORBBaseLine2* row = owned.get();
        if (!ItemIsVisible(row) || !SpansRow(*row, y)) continue;
        TORBLine2* line = AsLine(row);
        if (line == nullptr || x < HeadWidth) return row;
        const std::vector<TORBSelection2*> found = SelectionsAt(*line, x - HeadWidth);
        return found.empty() ? static_cast<TORBDrawItem2*>(row) : found.front();
    }
    return nullptr;
}

void TORBLineContainer2::GetOjectsListByCoordinate(int x, int y, std::vector<TORBTLObjectHit>& list) const {
    for (const auto& owned : fRows) {
        TORBBaseLine2* row = owned.get();
        if (!ItemIsVisible(row) || !SpansRow(*row, y)) continue;
        list.push_back({row, row->ItemKind()});
        TORBLine2* line = AsLine(row);
        if (line == nullptr || x < HeadWidth) continue;
        for (TORBSelection2* selection : SelectionsAt(*line, x - HeadWidth))
            GetOjectsListByCoordinateInSelection(x, y, list, selection);
    }
}

void TORBLineContainer2::GetOjectsListByCoordinateInSelection(int x, int y,
                                                              std::vector<TORBTLObjectHit>& list,
                                                              TORBSelection2* selection) const {
    if (selection == nullptr) return;
    list.push_back({selection, selection->ItemKind()});
    // Envelopes lie in the selection's space: the track from the header on,
    // rows from the line's top.
    const int32_t top = selection->OwnerItem != nullptr ? selection->OwnerItem->DrawRect().top : 0;
    const Platform::POINT point{x - HeadWidth, y - top};
    for (int i = 0; i < selection->GetEnvelopeCount(); ++i) {
        TORBEnvelope2* envelope = selection->GetEnvelope(i);
        const int hit = envelope->HitTest(point);
        if (hit == TORBEnvelope2::kHitPoint)
            list.push_back({envelope, TORBTLObjectHit::kEnvelopePoint});
        else if (hit == TORBEnvelope2::kHitCurve)
            list.push_back({envelope, TORBTLObjectHit::kEnvelopeCurve});
    }
}
