// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/skin/SkinRecord.h"

namespace Skin {

// Makes the record of one keyword of a skin's control section. The skin data
// asks the factory in use; the program sets its own at start, before the
// first skin loads, and passes the keywords it does not know on to the pack's.
class SkinRecordFactory {
public:
    virtual ~SkinRecordFactory() = default;
    // A new, unloaded record of the keyword, compared case and all; null for
    // a keyword the factory does not know.
    virtual std::unique_ptr<SkinRecord> Create(std::string_view keyword, std::string idName) const = 0;
};

// The pack's own keywords: "trackbar", "edit" and "treeview" make their typed
// records, and the 30 others records that keep their section as it is.
class PackRecordFactory final : public SkinRecordFactory {
public:
    std::unique_ptr<SkinRecord> Create(std::string_view keyword, std::string idName) const override;
};

// The factory in use: the pack's until another is set. Null sets the pack's
// again. The factory is not owned and outlives every load. GUI thread.
const SkinRecordFactory& CurrentRecordFactory();
void SetRecordFactory(const SkinRecordFactory* factory);

}  // namespace Skin
