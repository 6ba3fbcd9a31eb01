// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "media/EffectTables.h"

#include <algorithm>
#include <iterator>

namespace TimeLineEditing {
namespace {

// Answers what component key and what display name belong to a numeric effect identifier. Both
// public lookups run the same binary search over one constant table and turn a miss into an empty
// view, so an unknown identifier is an ordinary answer and not an error. The views point at string
// literals, which live as long as the program, so callers may keep them. A new row must go in at
// its sorted place: the search relies on the order, and a misplaced row could hide itself or its
// neighbours.
struct Effect {
    // The search key, unique in the table. Identifiers run in blocks with gaps between them, 114
    // being followed by 200, so one cannot serve as an index into the rows.
    int32_t id;
    // Unique as well, unlike the name: "Blur" belongs to both 200 and 407, and "Text" to both 512
    // and 516. The prefix does not follow from the block either, as 222 is an ImagePaint key among
    // ImageTransform ones.
    std::string_view key;
    // Empty when the effect has no display name.
    std::string_view name;
};

// Sorted by identifier.
constexpr Effect kEffects[] = {
    {100, "ImageTransform-AdjustBrightness", "Brightness"},
    {101, "ImageTransform-AdjustBrightnessEx", "Brightness Ex"},
    {102, "ImageTransform-AdjustContrast", "Contrast"},
    {103, "ImageTransform-AdjustGamma", "Gamma"},
    {104, "ImageTransform-AdjustEqualize", "Equalize"},
    {105, "ImageTransform-AdjustGrayscale", "Grayscale"},
    {106, "ImageTransform-AdjustInvert", "Invert"},
    {107, "ImageTransform-AdjustAutocontrast", "Autocontrast"},
    {108, "ImageTransform-AdjustAutolevels", "Autolevels"},
    {109, "ImageTransform-AdjustHue", "Hue"},
    {110, "ImageTransform-AdjustSaturation", "Saturation"},
    {111, "ImageTransform-AdjustPosterize", "Posterize"},
    {112, "ImageTransform-AdjustTemperature", "Temperature"},
    {113, "ImageTransform-AdjustColorize", "Colorize"},
    {114, "ImageTransform-AdjustThreshold", "Threshold"},
    {200, "ImageTransform-EffectBlur", "Blur"},
    {201, "ImageTransform-EffectSharpen", "Sharpen"},
    {202, "ImageTransform-EffectMosaic", "Mosaic"},
    {203, "ImageTransform-EffectGaussianBlur", "Gaussian Blur"},
    {204, "ImageTransform-EffectNoise", "Noise"},
    {205, "ImageTransform-EffectDiffuse", "Diffuse"},
    {206, "ImageTransform-EffectMotionBlur", "Motion Blur"},
    {207, "ImageTransform-EffectEmboss", "Emboss"},
    {208, "ImageTransform-EffectMinimal", "Minimal"},
    {209, "ImageTransform-EffectMaximal", "Maximal"},
    {210, "ImageTransform-EffectDeinterlace", "Deinterlace"},
    {211, "ImageTransform-EffectMedian", "Median"},
    {212, "ImageTransform-AdjustSepia", "Sepia"},
    {213, "ImageTransform-EffectCinema", "Old Movie"},
    {214, "ImageTransform-EffectGlass", "Glass"},
    {215, "ImageTransform-EffectGlassMosaic", "Glass Mosaic"},
    {216, "ImageTransform-EffectWaterColor", "Watercolor"},
    {217, "ImageTransform-EffectPencilSketch", "Pencil Sketch"},
    {218, "ImageTransform-EffectGlow", "Glow"},
    {219, "ImageTransform-EffectWind", "Wind"},
    {220, "ImageTransform-EffectGrayOut", "Gray Out"},
    {221, "ImageTransform-EffectSnow", "Snow"},
    {222, "ImagePaint-DrawPuzzle", "Puzzle"},
    {223, "ImageTransform-EffectNewsprint", "Newsprint"},
    {224, "ImageTransform-EffectTVSimulation", "TV Simulation"},
    {225, "ImagePaint-DrawTimer", "Timer"},
    {226, "ImagePaint-DrawFilm", "Film"},
    {227, "ImageTransform-EffectSoftFocus", "Soft Focus"},
    {300, "ImageTransform-TransformFlip", "Flip"},
    {301, "ImageTransform-TransformPerspective", "Perspective"},
    {302, "ImageTransform-TransformSkew", "Skew"},
    {303, "ImageTransform-TransformShift", "Shift"},
    {304, "ImageTransform-TransformRotate", "Rotate"},
    {305, "ImageTransform-TransformResample", "Resample"},
    {306, "ImageTransform-TransformZoom", "Zoom"},
    {307, "ImageTransform-TransformMirror", "Mirror"},
    {308, "ImageTransform-TransformTwirl", "Twirl"},
    {309, "ImageTransform-TransformSphere", "Sphere"},
    {310, "ImageTransform-TransformCylinder", "Cylinder"},
    {311, "ImageTransform-TransformZoomLinear", "Zoom Linear"},
    {312, "ImageTransform-TransformWave", "Wave"},
    {313, "ImageTransform-TransformRipple", "Ripple"},
    {314, "ImageTransform-TransformRotateSpecial", ""},
    {400, "ImageTransform-FilterPrewitt", "Prewitt"},
    {401, "ImageTransform-FilterScharr", "Scharr"},
    {402, "ImageTransform-FilterSobel", "Sobel"},
    {403, "ImageTransform-FilterRoberts", "Roberts"},
    {404, "ImageTransform-FilterLaplace", "Laplace"},
    {405, "ImageTransform-FilterHipass", "Hipass"},
    {406, "ImageTransform-FilterLowpass", "Lowpass"},
    {407, "ImageTransform-FilterBlur", "Blur"},
    {408, "ImageTransform-FilterCanny", "Canny"},
    {500, "ImagePaint-DrawLine", "Line"},
    {501, "ImagePaint-DrawRectangle", "Rectangle"},
    {502, "ImagePaint-DrawInvRectangle", "Invert Rectangle"},
    {503, "ImagePaint-DrawEllipse", "Ellipse"},
    {504, "ImagePaint-DrawInvEllipse", "Invert Ellipse"},
    {505, "ImagePaint-DrawPolyline", "Polyline"},
    {506, "ImagePaint-DrawPolygon", "Polygon"},
    {507, "ImagePaint-DrawPie", "Pie"},
    {508, "ImagePaint-DrawSimplePie", "Simple Pie"},
    {509, "ImagePaint-DrawSector", "Sector"},
    {510, "ImagePaint-DrawSimpleSector", "Simple Sector"},
    {511, "ImagePaint-DrawBorder", "Border"},
    {512, "ImagePaint-DrawTextSimple", "Text"},
    {513, "ImagePaint-DrawTextInRect", "Text In Rectangle"},
    {514, "ImagePaint-DrawCredits", "Credits"},
    {515, "ImagePaint-DrawImageFromFile", "Image"},
    {516, "ImagePaint-DrawAnimatedText", "Text"},
    {900, "AudioTransform-Amplify", "Amplify"},
    {901, "AudioTransform-BandFilters", "Band Filter"},
    {902, "AudioTransform-Flanger", "Flanger"},
    {903, "AudioTransform-Chorus", "Chorus"},
    {904, "AudioTransform-Compressor", "Compressor"},
    {905, "AudioTransform-Expander", "Expander"},
    {906, "AudioTransform-Delay", "Delay"},
    {907, "AudioTransform-Phaser", "Phaser"},
    {908, "AudioTransform-Fade", "Fade"},
    {909, "AudioTransform-Invert", "Invert"},
    {910, "AudioTransform-NoiseRemover", "Noise Remover"},
    {911, "AudioTransform-Normalize", "Normalize"},
    {912, "AudioTransform-PitchShift", "Pitch Shift"},
    {913, "AudioTransform-Reverb", "Reverb"},
    {914, "AudioTransform-Silence", "Silence"},
    {915, "AudioTransform-TimeStretch", "Time Stretch"},
    {916, "AudioTransform-Vibrato", "Vibrato"},
    {917, "AudioTransform-WahWah", "WahWah"},
    {918, "AudioTransform-Resample", "Resample"},
    {919, "AudioTransform-Envelope", "Envelope"},
    {920, "AudioTransform-Equalizer", "Equalizer"},
};

// Gives a pointer into the constant table, never to be freed, or null when no row has exactly this
// identifier. Any int32_t may be asked for, negative ones included.
const Effect* Find(int32_t id) {
    // Finds the first row whose identifier is not below the wanted one. The comparison takes a row
    // on the left and a plain number on the right, the argument order lower_bound calls it with,
    // so no dummy Effect has to be built for the search.
    const auto found =
        std::lower_bound(std::begin(kEffects), std::end(kEffects), id,
                         [](const Effect& effect, int32_t wanted) { return effect.id < wanted; });
    // The end must be ruled out first, since it cannot be dereferenced. For 999 every row is
    // smaller and the search stops at the end; for 150 it stops at row 200, whose identifier
    // differs. Both give null, while 200 itself gives its row.
    return found != std::end(kEffects) && found->id == id ? found : nullptr;
}

}  // namespace

std::string_view EffectIDToKey(int32_t id) {
    const Effect* effect = Find(id);
    // A miss gives a default view, whose data() is null, so callers should test empty() before
    // handing the pointer to anything that expects C text.
    return effect ? effect->key : std::string_view();
}

// An empty answer alone does not tell an unknown identifier from a nameless effect. EffectIDToKey
// does: for 314 it still gives a key, for an unknown identifier it is empty too.
std::string_view EffectIDToName(int32_t id) {
    const Effect* effect = Find(id);
    return effect ? effect->name : std::string_view();
}

}  // namespace TimeLineEditing
