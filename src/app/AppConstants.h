// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <string_view>

// Fixed texts of the program around the main window: where the maker is
// reached, its settings key, and the names of the files the program ships or
// writes. The product key itself lives beside the modules that read it
// (utils/ProductKey.h).
namespace Formmain {

// The maker's key in the machine-wide settings, above the product key.
inline constexpr std::string_view kMakerRegistryKey = "Software\\VELTRIX\\";

// Named in the message that ends the program after an internal error.
inline constexpr std::string_view kSupportAddress = "support@tessaly.example";
inline constexpr std::string_view kWebSiteAddress = "https://www.tessaly.example/";
// Where the capture program is to be had, named when it is missing.
inline constexpr std::string_view kCaptureDownloadAddress = "https://www.tessaly.example/download/";

// The About box's documents, next to the program.
inline constexpr std::string_view kAboutFileName = "About.rtf";
inline constexpr std::string_view kLicenseFileName = "License Agreement.rtf";

inline constexpr std::string_view kProjectExtension = ".dvdprj";
// The filter of the project open and save dialogs.
inline constexpr std::string_view kProjectFilter = "Project Files *.dvdprj|*.dvdprj|All files|*.*";

// The filter of the video import dialog; the first entry is chosen when it opens.
inline constexpr std::string_view kVideoFilter =
    "All Video Files|*.ifo;*.avi;*.div;*.divx;*.ivf;*.amv;*.mtv;*.mpg;*.mp2;*.mpeg;*.mvv;*.wmv;*.asf;*.dat;"
    "*.mov;*.qt;*.mp4;*.3gp2;*.3gpp;*.3gp;*.3g2;*.rm;*.rmvb;*.ram;*.ivr;*.dv;*.m2v;*.m1v;*.m4v;*.dvr-ms;*."
    "mkv;"
    "*.ogm;*.ogv;*.flv;*.f4v;*.f4p;*.tod;*.mod;*.m2ts;*.mts;*.m2t;*.ts;*.tp;index.bdmv;index.bdm;*.dpg;*.nsv;"
    "*.cdg;*.fli;*.flc"
    "|AVI Files (*.avi, *.ivf, *.div, *.divx)|*.avi;*.ivf;*.div;*.divx"
    "|Mpeg Files (*.mpg, *.mpeg, *.mp2, *.mpe, *.mvv, *.m2v, *.m1v, *.mod)|*.mp2;*.mpg; "
    "*.mpeg;*.mpe;*.mvv;*.m2v;"
    "*.m1v;*.mod"
    "|Windows Media Video (*.wmv, *.asf)|*.wmv;*.asf"
    "|Video CD(*.dat)|*.dat"
    "|Video DVD (*.ifo)|*.ifo"
    "|VOB Files (*.vob, *.vro)|*.vob;*.vro"
    "|Real Media (*.rm, *.rv, *.rmvb, *.ram, *.ivr)|*.rm;*.rv;*.rmvb;*.ram;*.ivr"
    "|QuickTime Movie (*.mov, *.qt, *.m4v, *.mp4)|*.mov;*.qt;*.m4v;*.mp4"
    "|Mobile Video (*.3gp2, *.3gpp, *.3gp, *.3g2)|*.3gp2;*.3gpp;*.3gp;*.3g2"
    "|Flash Video (*.flv, *.f4v, *.f4p)|*.flv;*.f4v;*.f4p"
    "|Microsoft Digital Video Recorder (*.dvr-ms)|*.dvr-ms"
    "|Blu-ray Video (*.m2ts, index.bdmv)|*.m2ts;index.bdmv"
    "|TS Files (*.ts, *.m2ts, *.m2t, *.mts, *.tp)|*.ts;*.m2ts;*.mts;*.m2t;*.tp"
    "|AVCHD, HDV (*.m2ts, *.m2t, *.mts, *.tod, index.bdm)|*.m2ts;*.mts;*.tod;*.m2t;index.bdm"
    "|DV Files (*.dv)|*.dv"
    "|Matroska Files (*.mkv)|*.mkv"
    "|Ogg Vorbis Files (*.ogm, *.ogg, *.ogv)|*.ogm;*.ogg;*.ogv"
    "|MTV, AMV Files (*.amv, *.mtv)|*.amv;*.mtv"
    "|CDG Files (*.cdg)|*.cdg"
    "|Nintendo DS Files (*.dpg) |*.dpg"
    "|NullSoft Video (*.nsv)|*.nsv"
    "|FLIC Files (*.fli, *.flc)|*.fli;*.flc"
    "|All Files (*.*)|*.*";

// The filter of the music dialog.
inline constexpr std::string_view kAudioFilter =
    "All Supported Audio Files|*.wav;*.mp3;*.wma"
    "|All Supported Media Files|*.wav;*.mp3;*.wma;*.avi;*.wmv;*.mpg;*.flv;*.vob;*.ifo"
    "|WAV Files (*.wav)|*.wav"
    "|MP3 Files (*.mp3)|*.mp3"
    "|WMA Files (*.wma)|*.wma"
    "|All files|*.*";

}  // namespace Formmain
