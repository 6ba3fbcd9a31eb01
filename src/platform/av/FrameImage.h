// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QImage>

#include "platform/av/Frame.h"
#include "platform/av/FrameTransform.h"

// The one place where player pictures become Qt images: BGRA and the
// bitmap form as they are, I420 through the transform, which is used on the
// caller's thread only. A null image for any other form and for a frame
// without all its pixels.
QImage FrameImage(const AV::Frame& frame, AV::FrameTransform& transform);
