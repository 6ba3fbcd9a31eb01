// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>

// How the selections of one line may lie against each other.
enum TORBTLSuperposition : uint8_t {
    // No overlap: a moved selection is shifted clear of the others or
    // refused, and edge drags stop at neighbours.
    spNone = 0,
    // As spNone; only here can the selections form one closed chain.
    spBetween = 1,
    // Selections may overlap and are drawn see-through.
    spInsertIn = 2,
    // As spNone, but a selection dropped within its own line is inserted
    // among the others, which close up or make room.
    spInsertAndMove = 3,
};

// When line headers show their controls; lhtAuto and lhtAll let the header
// grow to fit them.
enum TORBTLLineHeadType : uint8_t {
    lhtNone = 0,
    lhtMouse = 1,
    lhtAuto = 2,
    lhtAll = 3,
};

// How an audio file's channels are laid out on lines.
enum TORBTLOpenAudioType : uint8_t {
    oatOneChannelPerLine = 0,
    oatAllChannelPerLine = 1,
    oatCustomChannelPerLine = 2,
};

// Which channels an audio selection draws.
enum TORBTLDrawAudioType : uint8_t {
    datCurrentChannel = 0,
    datAllChannels = 1,
};
