// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

class QWidget;
class TNCTRollout;

// Puts the content, at its own size, under the roll-out's caption; the
// roll-out takes the height that shows it whole. Rolled up, the roll-out
// simply cuts it off. GUI thread only.
void PlaceUnderCaption(QWidget& content, TNCTRollout& rollout);
