// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <QAction>
#include <QMenu>
#include <QUrl>
#include <QUrlQuery>

#include "app/AppConstants.h"
#include "app/MainForm.h"
#include "platform/SpecialFolders.h"
#include "utils/AboutBox.h"
#include "utils/ORBHelp.h"
#include "utils/ORBRegistry.h"

namespace {

// Fills the help menu and carries out its commands: the help topic, the web page and the about
// box. The web address and the licence path depend on settings read through MakerSetting from the
// machine-wide registry, so the address is checked before it is opened.
constexpr char kHelpTopic[] = "::/Tessaly/ProgramInterface/overview.htm";

std::string MakerSetting(const std::string& name, const std::string& defaultValue) {
    ORBRegistry registry(Platform::RegistryRoot::LocalMachine, std::string(Formmain::kMakerRegistryKey));
    return registry.ReadString(name, defaultValue);
}

bool IsWebAddress(const QUrl& url) {
    return url.isValid() && (url.scheme() == "http" || url.scheme() == "https");
}

}  // namespace

void TFrmMain::CreateHelpCommands() {
    const struct {
        const char* name;
        void (TFrmMain::*handler)();
    } items[] = {
        {"MiHelpContents", &TFrmMain::MiHelpContentsClick},
        {"MiVELTRIXWeb", &TFrmMain::MiVELTRIXWebClick},
        {"MiAbout", &TFrmMain::MiAboutClick},
    };
    // The name is both the item's name and the key of its text. The string behind c_str() lives
    // only until this call ends.
    for (const auto& item : items)
        AddMenuItem(MiHelp, item.name, SiLang.Text(item.name).c_str(), item.handler);
}

void TFrmMain::MiHelpContentsClick() {
    StopPreview();
    ORBHelp::Show(kHelpTopic);
}

// The publisher is a setting anybody may write: percent-encoded, it stays
// one value of the query whatever it holds.
std::string TFrmMain::WebPageAddress(const std::string& publisher) {
    QUrlQuery query;
    query.addQueryItem("Type", "App");
    query.addQueryItem("ProgID", "27");
    query.addQueryItem("URL", "Index");
    // An empty publisher leaves the parameter out altogether. A value such as A&B is sent as
    // A%26B; unencoded, the & would start another parameter.
    if (!publisher.empty())
        query.addQueryItem("Publisher",
                           QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(publisher))));
    // Built from pointer and length, so the constant needs no terminating zero.
    QUrl url(QString::fromUtf8(Formmain::kWebSiteAddress.data(),
                               static_cast<qsizetype>(Formmain::kWebSiteAddress.size())));
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded).toStdString();
}

void TFrmMain::MiVELTRIXWebClick() {
    StopPreview();
    const std::string address = WebPageAddress(MakerSetting("Publisher", ""));
    // Strict parsing rejects a malformed address instead of repairing it. Anything but http or
    // https is passed over without a message.
    if (IsWebAddress(QUrl(QString::fromStdString(address), QUrl::StrictMode))) OpenUrl(address);
}

void TFrmMain::MiAboutClick() {
    if (fFormAbout == nullptr) return;
    const std::string folder = Platform::ProgramFolder();
    // The file names are joined to the folder directly; no separator is added here.
    fFormAbout->SetDocuments(folder + std::string(Formmain::kAboutFileName),
                             MakerSetting("PathToLicence", folder + std::string(Formmain::kLicenseFileName)));
    StopPreview();
    fFormAbout->exec();
}
