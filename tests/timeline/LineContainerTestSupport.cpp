// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "timeline/LineContainerTestSupport.h"

#include "timeline/LineTestSupport.h"

namespace TestSupport {

TestContainer::TestContainer() : container(std::make_unique<TORBLineContainer2>()) {
    container->resize(400, 300);
    container->SetColors(&colors);
    container->OnGetParentParametr = LineTimeline;
}

std::string TestContainer::Shape() const {
    return TestSupport::Shape(*container);
}

std::vector<std::pair<int32_t, int32_t>> TestContainer::Spans() const {
    std::vector<std::pair<int32_t, int32_t>> spans;
    for (const auto& row : container->Rows()) spans.emplace_back(row->DrawRect().top, row->DrawRect().bottom);
    return spans;
}

std::vector<std::pair<int32_t, int32_t>> TestContainer::VisibleSpans() const {
    std::vector<std::pair<int32_t, int32_t>> spans;
    for (const auto& row : container->Rows())
        if (container->ItemIsVisible(row.get()))
            spans.emplace_back(row->DrawRect().top, row->DrawRect().bottom);
    return spans;
}

void Build(TORBLineContainer2& container, const std::string& shape) {
    TORBLineGroup2* group = nullptr;
    for (const char c : shape) {
        if (c == 'G') {
            group = container.AddGroup();
        } else if (c == 'L') {
            container.AddLine(group);
        } else if (c == 'T') {
            container.AddLine(nullptr);
        }
    }
}

std::string Shape(const TORBLineContainer2& container) {
    std::string shape;
    for (const auto& row : container.Rows()) {
        if (!shape.empty()) shape += ' ';
        if (row->ItemKind() == ikLineGroup)
            shape += 'G';
        else
            shape += static_cast<const TORBLine2*>(row.get())->Group != nullptr ? 'L' : 'T';
    }
    return shape;
}

}  // namespace TestSupport
