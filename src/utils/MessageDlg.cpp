// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "utils/MessageDlg.h"

#include <QApplication>

#include "utils/MessageDlgForm.h"

namespace {

// The box, made for each message over the active window.
class BoxPresenter final : public MessagePresenter {
public:
    // The calls follow the order the box needs. FitText counts the check box only once ShowCheck
    // has shown it, so that comes before the text. The buttons come last, because their row can
    // widen the window and the text is then fitted again.
    int32_t Present(const MessageRequest& request) override {
        TFormMessageDlg box(QApplication::activeWindow());
        tagTORBMsgDlgParams* params = request.params;
        if (params != nullptr && params->fShowCheck) box.ShowCheck(params->fCheckCaption, params->fChecked);
        if (params != nullptr && params->fAutoClose) box.StartCountdown(params->fAutoCloseSeconds);
        box.SetMessage(request.text);
        box.SetType(request.type);
        box.CreateButtons(request.buttons, request.extended,
                          params != nullptr ? params->fButtonCaptions : std::vector<std::string>(),
                          params != nullptr ? params->fDefaultButton : 0);
        const int32_t result = box.exec();
        // Written back whichever way the box closed, so Esc and the end of the countdown also
        // report the tick.
        if (params != nullptr) params->fChecked = box.Checked();
        return result;
    }
};

MessagePresenter* gPresenter = nullptr;

MessagePresenter& Presenter() {
    // The box presenter keeps no state between messages, so one shared object serves every call.
    static BoxPresenter box;
    return gPresenter != nullptr ? *gPresenter : box;
}

}  // namespace

MessagePresenter* SetMessagePresenter(MessagePresenter* presenter) {
    MessagePresenter* previous = gPresenter;
    gPresenter = presenter;
    // The caller can hand this pointer back later to restore what was in place, including null for
    // the box.
    return previous;
}

int32_t ShowMessageDlg(const std::string& text, int32_t type, TMsgDlgButtons buttons) {
    // With extended false, only the standard button table is read and the first button gets the
    // focus.
    return Presenter().Present({text, type, buttons, false, nullptr});
}

int32_t ShowMessageDlgEx(const std::string& text, int32_t type, TORBMsgDlgButtons buttons,
                         tagTORBMsgDlgParams* params) {
    return Presenter().Present({text, type, buttons, true, params});
}
