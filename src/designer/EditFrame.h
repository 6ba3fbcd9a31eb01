// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <QWidget>

#include "evo/EvoShareObject.h"
#include "utils/LanguageModule.h"

class QLabel;
class TColorButton;
class TValueEdit;

namespace Platform {
class FileDialogPort;
}

// A value of any property the frames edit: colours, alphas, widths, flags,
// kinds, paths and faces.
using TEditValue = std::variant<std::monostate, bool, uint8_t, int32_t, float, std::string>;

// The base of the property panel's editor frames. A frame edits one model
// object through its recording setters and knows nothing of pages or the
// history: every change runs inside a bracket, OnBeginEdit before the first
// setter and OnEndEdit after the last, however deeply the change nests, so
// the window that binds them makes each gesture one undoable step. A slider
// drag holds the bracket open from press to release and applies its value
// once, on release. GUI thread only.
class TEditFrame : public QWidget {
public:
    using TEditEvent = std::function<void(TEditFrame* sender)>;

    // Texts come from the language file's section of that name.
    TEditFrame(QWidget* parent, std::string textSection);
    ~TEditFrame() override;

    // The open dialog of the frame's picture choice; without one, the
    // desktop's.
    void SetFileDialogs(Platform::FileDialogPort* dialogs) { fFileDialogs = dialogs; }

    // Called around every change; either may be empty.
    TEditEvent OnBeginEdit;
    TEditEvent OnEndEdit;

    // Depth of the open bracket; 0 between gestures.
    int EditCount() const { return fEditCount; }

protected:
    // How a slider reaches its property: the model's value now, and the
    // setter. Both run only while an object is bound.
    struct TSliderProperty {
        std::function<TEditValue()> read;
        std::function<void(const TEditValue&)> write;
        // The slider's whole number as the property's value.
        std::function<TEditValue(int)> fromBar;
    };

    // True while an object is bound.
    virtual bool HasObject() const = 0;
    // Copies the bound object's values into the controls; runs with
    // fUpdating raised, so the controls' change events do nothing.
    virtual void ShowValues() = 0;

    // Runs the change inside the bracket.
    void Edit(const std::function<void()>& change);
    // Ends a slider gesture whose release has not come, without applying its
    // value, then binds through bind and shows the values. Every binder goes
    // through here.
    void Rebind(const std::function<void()>& bind);

    // Connects the slider's press, change and release to the slider protocol.
    void WireSlider(TValueEdit* edit, TSliderProperty property);
    // The usual slider: the property's own type from the whole number.
    template <class Value>
    void WireSlider(TValueEdit* edit, std::function<Value()> read, std::function<void(Value)> write) {
        WireSlider(edit, TSliderProperty{[read] { return TEditValue(read()); },
                                         [write](const TEditValue& value) { write(std::get<Value>(value)); },
                                         [](int bar) { return TEditValue(static_cast<Value>(bar)); }});
    }
    // A colour button: every colour set on it is one step; a colour chosen
    // in its dialog is then applied once more, as a second step.
    void WireColor(TColorButton* button, std::function<void(int32_t)> write);

    // The frame's text from its section ("IDS_0", or a control's name).
    std::string Text(std::string_view key) const { return fTexts.Text(key); }
    // A label named after its key, showing the key's text.
    QLabel* Label(const char* name, QWidget* parent) const;
    // Asks for a picture file and tries it in the painter's picture cache.
    // Nothing when the dialog is cancelled; a file that gives no picture
    // shows invalidMessage as an error and gives nothing.
    std::optional<std::string> ChoosePicture(const std::string& invalidMessage);

    // Raised while ShowValues runs.
    int fUpdating = 0;
    // Nesting depth of the open bracket.
    int fEditCount = 0;
    // The value a slider drag applies on release.
    TEditValue fPendingValue;

private:
    void SliderMouseDown(const TSliderProperty& property);
    void SliderChange(TValueEdit* edit, const TSliderProperty& property);
    void SliderMouseUp(const TSliderProperty& property, bool apply);
    void BeginBracket();
    void EndBracket();

    FormTexts fTexts;
    Platform::FileDialogPort* fFileDialogs = nullptr;
    // The slider whose press opened the bracket, until its release.
    TValueEdit* fDragging = nullptr;
    const TSliderProperty* fDragProperty = nullptr;
};

// A frame bound to one object of type T: it holds one reference to it from
// binding until another object, or none, is bound, or the frame goes.
template <class T>
class TEditFrameOf : public TEditFrame {
public:
    using TEditFrame::TEditFrame;

protected:
    T* Object() const { return fObject.Get(); }
    bool HasObject() const override { return static_cast<bool>(fObject); }
    // Binds the object (none allowed) and shows its values.
    void BindObject(T* object) {
        Rebind([this, object] { fObject = Evo::Ref<T>::Share(object); });
    }

private:
    Evo::Ref<T> fObject;
};
