# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Tessaly developers

# Writes the plain-text licence INPUT as the RTF document OUTPUT that the About
# box shows, so that the two never differ:
#   cmake -DINPUT=LICENSE -DOUTPUT="License Agreement.rtf" -P LicenseRtf.cmake
# RTF's special characters are escaped. The lines of a paragraph are joined,
# so the view wraps them to its width; a line indented by four blanks or more
# (a heading, a sample notice) keeps a line of its own. Runs of blanks
# become one, as the view breaks lines at them.
file(READ "${INPUT}" text)
string(ASCII 1 paragraph)
string(ASCII 2 lineBreak)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\t" "    " text "${text}")
string(REPLACE "\\" "\\\\" text "${text}")
string(REPLACE "{" "\\{" text "${text}")
string(REPLACE "}" "\\}" text "${text}")
string(STRIP "${text}" text)
string(REGEX REPLACE "\n([ ]*\n)+[ ]*" "${paragraph}" text "${text}")
string(REGEX REPLACE "\n    [ ]*" "${lineBreak}" text "${text}")
string(REGEX REPLACE "\n[ ]*" " " text "${text}")
string(REGEX REPLACE "  +" " " text "${text}")
string(REPLACE "${paragraph}" "\\par\n\\par\n" text "${text}")
string(REPLACE "${lineBreak}" "\\par\n" text "${text}")
file(WRITE "${OUTPUT}.part"
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\n\\f0\n${text}\\par\n}\n")
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
