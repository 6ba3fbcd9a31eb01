// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <QDialog>

#include "utils/DocumentView.h"
#include "utils/LanguageModule.h"

class QFrame;
class QLabel;
class QPushButton;

// The About box: the product name, version and copyright of the running
// program, and the credits or the licence agreement rolling in a document
// view. Made once by the application, which hands it the two documents
// before each showing and shows it modally. GUI thread only.
class TFormAbout : public QDialog {
public:
    // The view comes from makeView, made inside the box. The texts follow
    // languages, else the language module's dispatcher.
    TFormAbout(QWidget* owner, const ZEZEVIVE::DocumentViewFactory& makeView,
               const LanguageDispatcher* languages = nullptr);

    // Each path is taken only when it names an existing file other than the
    // one held; otherwise the held one stays.
    void SetDocuments(const std::string& creditsFile, const std::string& licenseFile);
    const std::string& CreditsFile() const { return fCreditsFile; }
    const std::string& LicenseFile() const { return fLicenseFile; }

    // Captions and buttons for the documents there are; rolls the credits,
    // else the licence, else leaves the view empty and disabled.
    void FormShow();
    // Stops the view, so that the next showing loads its document afresh.
    void FormClose();
    void btnCloseClick();
    void btnCreditsClick();
    void btnLicenseClick();
    // A wheel event over the box outside the view: one step of the speed.
    void FormMouseWheel(int32_t wheelDelta);
    void LangChangeLanguage();

    // Every way of closing the box ends here: the Close button, Esc and the
    // window's close.
    void done(int result) override;

    QFrame* pnlView;
    ZEZEVIVE::DocumentView* VUZDocumentView;
    QLabel* labVersion;
    QLabel* labCopyright;
    QFrame* bvlLine;
    QPushButton* btnLicense;
    QPushButton* btnCredits;
    QPushButton* btnClose;

    // The view takes the wheel over itself; the box takes it over itself and
    // its other controls.
    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // The version lines and the window's title from the version block.
    void SetCaptions();
    // The captions of the controls from the translation store.
    void SetControlTexts();
    void ShowDocument(const std::string& fileName);

    FormTexts fTexts;
    std::unique_ptr<ZEZEVIVE::DocumentView> fView;
    std::string fCreditsFile;
    std::string fLicenseFile;
};
