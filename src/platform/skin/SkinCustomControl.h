// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <string>

#include "platform/skin/SkinData.h"
#include "platform/skin/SkinRecord.h"

namespace Skin {

// The base of every skinned control: it finds its record by name in the skin
// data it is given, follows the skin through every load and draws the
// record's image, or its own default look while it has no record. Subclasses
// narrow the record to their class in GetSkinData and draw their states in
// the two Create...Image methods. The skin data is not owned. GUI thread only.
class SkinCustomControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool AlphaBlend READ AlphaBlend WRITE SetAlphaBlend)
    Q_PROPERTY(int AlphaBlendValue READ AlphaBlendValue WRITE SetAlphaBlendValue)

public:
    explicit SkinCustomControl(QWidget* parent = nullptr);
    ~SkinCustomControl() override;

    Skin::SkinData* SkinData() const { return fSkinData; }
    // Follows skinData's loads from now on, and no longer the former one's;
    // null for none.
    void SetSkinData(Skin::SkinData* skinData);
    const std::string& SkinDataName() const { return fSkinDataName; }
    void SetSkinDataName(std::string name);

    // Draws the control see-through, with the opacity AlphaBlendValue / 255
    // (or only the parts a control names, see AlphaBlendsWholeImage).
    bool AlphaBlend() const { return fAlphaBlend; }
    void SetAlphaBlend(bool alphaBlend);
    int AlphaBlendValue() const { return fAlphaBlendValue; }
    // Clamped to 0-255.
    void SetAlphaBlendValue(int value);

    // The index of the record the control draws; -1 for none.
    int32_t SkinIndex() const { return fSkinIndex; }
    // Finds the record anew, keeps its index and returns it: -1 without skin
    // data, while it is empty, or when no record has the name. Subclasses
    // reject a record of another class (GetSkinDataOf).
    virtual int32_t GetSkinData();
    // Finds the record anew and repaints; runs after every load.
    virtual void ChangeSkinData();

    // What paintEvent draws: an ARGB32_Premultiplied image of the control's
    // size with the record's image, or the default look without a record.
    QImage RenderSkinImage() const;

protected:
    // Draws the record's image into image, transparent and of the control's
    // size; called only while there is a record. The base stretches the
    // record's rect of its picture over the whole control.
    virtual void CreateControlSkinImage(QImage& image) const;
    // Draws the look without a record into image, transparent and of the
    // control's size; the base leaves it transparent.
    virtual void CreateControlDefaultImage(QImage& image) const;
    // Whether RenderSkinImage applies AlphaBlend to the whole image; a
    // control that blends only some of its parts draws that itself and
    // returns false.
    virtual bool AlphaBlendsWholeImage() const { return true; }

    // The record the control draws; null without one. Valid until the skin's
    // next aboutToChange.
    const Skin::SkinRecord* KeptRecord() const;
    // The kept record when it is a T or derives from one; null otherwise.
    template <class T>
    const T* SkinRecordAs() const {
        return dynamic_cast<const T*>(KeptRecord());
    }
    // GetSkinData for a control that draws records of class T only.
    template <class T>
    int32_t GetSkinDataOf() {
        SkinCustomControl::GetSkinData();
        if (SkinRecordAs<T>() == nullptr) fSkinIndex = -1;
        return fSkinIndex;
    }

    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<Skin::SkinData> fSkinData;
    std::string fSkinDataName;
    // No record pointer is kept: a load replaces the records.
    int32_t fSkinIndex = -1;
    bool fAlphaBlend = false;
    int fAlphaBlendValue = 255;
};

}  // namespace Skin
