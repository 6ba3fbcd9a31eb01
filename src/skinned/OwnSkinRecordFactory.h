// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/skin/SkinRecordFactory.h"

// Makes the program's own skin records, those of the timeline and of the
// skinned controls, by their keywords, and passes every other keyword to the
// pack's factory. The program sets it before its first skin loads
// (Skin::SetRecordFactory). Stateless; any thread.
class OwnSkinRecordFactory final : public Skin::SkinRecordFactory {
public:
    std::unique_ptr<Skin::SkinRecord> Create(std::string_view keyword, std::string idName) const override;
};
