// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "evo/EvoBitmap.h"

#include <atomic>
#include <cstring>

#include "evo/EvoException.h"
#include "evo/EvoUtils.h"
#include "evo/EvoXMLParser.h"
#include "platform/ImageArray.h"
#include "platform/PictureBudget.h"
#include "platform/av/FramePicture.h"
#include "platform/av/FrameTransform.h"

namespace Evo {
namespace {

// True when the size a PNG's header claims is within the side limit and the
// document's budget, which then pays for it.
bool ClaimFits(int32_t width, int32_t height, Platform::PictureBudget& budget) {
    // The sides are tested first, so a picture that is too wide or too high takes nothing from the
    // budget.
    return width <= Platform::kMaxPictureSide && height <= Platform::kMaxPictureSide &&
           budget.Take(width, height);
}

// Gives each PNG read a number of its own.
uint64_t NextKeptPicture() {
    // Atomic, so reads on different threads cannot get the same number. The first is 1, which
    // leaves 0 to mean no picture.
    static std::atomic<uint64_t> last{0};
    return ++last;
}

}  // namespace

std::string PngEncoderClsid;

TRC_Initializer::TRC_Initializer() {
    PngEncoderClsid = Platform::ImageWriterFormat("image/png");
}

TRC_Initializer& RCInitializer() {
    // Built once, on the first call, even when threads arrive together; later calls do not look
    // for the writer again.
    static TRC_Initializer initializer;
    return initializer;
}

TEvoBitmap::TEvoBitmap() = default;

TEvoBitmap::TEvoBitmap(int32_t width, int32_t height) {
    SetSize(width, height);
}

TEvoBitmap::TEvoBitmap(const TEvoBitmap* source) {
    if (source == nullptr) return;
    // Goes through Pixels so that a source still held as a PNG is decoded first. If that fails,
    // the copy stays empty.
    if (const std::shared_ptr<const Platform::SafeArray> pixels = source->Pixels())
        fPixels = std::make_unique<Platform::SafeArray>(*pixels);
}

TEvoBitmap::TEvoBitmap(const std::shared_ptr<AV::Frame>& frame, bool copyData, bool forceOpaque) {
    EvoAssert(frame != nullptr, "UncompFrame != NULL", "TEvoBitmap::TEvoBitmap");
    std::shared_ptr<AV::Frame> source = frame;
    std::unique_ptr<Platform::SafeArray> over = AV::PictureArrayOver(*source);
    // Null means the frame's buffer does not have the layout of a picture array and needs
    // converting.
    if (over == nullptr) {
        // Converted pixels lie in a new buffer, so they cannot be shared with the caller's frame.
        EvoAssert(copyData, "CopyData", "TEvoBitmap::TEvoBitmap");
        AV::VideoFormat format;
        format.Width = frame->Width();
        format.Height = frame->Height();
        format.AspectRatioX = frame->AspectRatioX();
        format.AspectRatioY = frame->AspectRatioY();
        format.ColorSpace = AV::ColorSpaceBitmap;
        AV::FrameTransform transform;
        transform.SetTargetFormat(format);
        source = transform.Transform(*frame);
        if (source != nullptr) over = AV::PictureArrayOver(*source);
        EvoAssert(over != nullptr, "UncompFrame != NULL", "TEvoBitmap::TEvoBitmap");
    }
    if (copyData) {
        fPixels = std::make_unique<Platform::SafeArray>(*over);
    } else {
        fPixels = std::move(over);
        // fPixels only points into the frame's buffer here, so the frame must be held as long as
        // the array is.
        fFrame = source;
    }
    // Alpha is the last byte of each B, G, R, A group: offsets 3, 7, 11 and so on.
    if (forceOpaque)
        for (size_t alpha = 3; alpha < fPixels->Size(); alpha += 4) fPixels->Data()[alpha] = 255;
}

TEvoBitmap::~TEvoBitmap() {
    // The shared store must forget this bitmap before its slot is destroyed.
    ReleaseData();
}

uint32_t TEvoBitmap::GetWidth() const {
    // A read picture answers with the size from its PNG header, so asking does not decode it. Own
    // pixels answer with the array's size, and an empty bitmap gives 0.
    int32_t width = fEncodedWidth;
    int32_t height = fEncodedHeight;
    if (fPixels != nullptr && !Platform::GetImageSize(fPixels.get(), width, height)) return 0;
    return static_cast<uint32_t>(width);
}

uint32_t TEvoBitmap::GetHeight() const {
    int32_t width = fEncodedWidth;
    int32_t height = fEncodedHeight;
    if (fPixels != nullptr && !Platform::GetImageSize(fPixels.get(), width, height)) return 0;
    return static_cast<uint32_t>(height);
}

double TEvoBitmap::GetAspect() const {
    if (GetWidth() == 0 || GetHeight() == 0) return 1.0;
    return static_cast<double>(GetWidth()) / GetHeight();
}

void TEvoBitmap::SetSize(int32_t width, int32_t height) {
    // Returns before anything is released, so a rejected size leaves the old picture in place.
    if (width < 1 || height < 1) return;
    ReleaseData();
    fPixels = Platform::CreateImageSafeArray(width, height);
}

void TEvoBitmap::Fill(int32_t color) {
    if (IsEmpty()) return;
    // Every pixel is replaced, so a read picture needs no decoding.
    if (fPixels == nullptr) SetSize(static_cast<int32_t>(GetWidth()), static_cast<int32_t>(GetHeight()));
    if (fPixels == nullptr) return;
    uint8_t* const bytes = fPixels->Data();
    // Rounded down to whole pixels, so the 4-byte copies cannot run past the end: 10 bytes would
    // give 8, two pixels.
    const size_t size = fPixels->Size() / 4 * 4;
    for (size_t pixel = 0; pixel < size; pixel += 4) std::memcpy(bytes + pixel, &color, 4);
    // The kept PNG shows the old pixels and would otherwise be written by GetXML.
    DropEncoded();
}

void TEvoBitmap::AssignToBitmap(QImage* target) const {
    if (target == nullptr) return;
    if (const std::shared_ptr<const Platform::SafeArray> pixels = Pixels())
        Platform::AssignToImage(target, *pixels);
}

void TEvoBitmap::ReleaseData() {
    ForgetDecoded();
    // The array goes before the frame, whose buffer it may be pointing into.
    fPixels.reset();
    fEncoded.clear();
    fFrame.reset();
    fEncodedWidth = 0;
    fEncodedHeight = 0;
    fKeptPicture = 0;
}

void TEvoBitmap::DropEncoded() {
    // Only a read picture needs decoding; a bitmap with pixels of its own just loses its encoding.
    if (fPixels == nullptr && !fEncoded.empty()) {
        fPixels = Decode(&fEncoded);
        // Leaves the PNG in place, so the bitmap can still be written although it cannot be drawn
        // into.
        if (fPixels == nullptr) return;
    }
    ForgetDecoded();
    fEncoded.clear();
}

// Own pixels come back in a pointer without an owner: it does not keep the array alive and must
// not be used after the next change. An empty bitmap gives null the same way.
std::shared_ptr<const Platform::SafeArray> TEvoBitmap::Pixels() const {
    // Own pixels change only on the bitmap's thread, so lending them is safe.
    if (fPixels != nullptr || fEncoded.empty())
        return {std::shared_ptr<const Platform::SafeArray>(), fPixels.get()};
    return TEvoDecodedPictures::Shared().Pixels(this, fDecoded, [this] { return Decode(&fEncoded); });
}

std::unique_ptr<Platform::SafeArray> TEvoBitmap::DecodeAt(int32_t width, int32_t height) const {
    // The PNG may also be one that GetXML made from the bitmap's own pixels.
    if (fEncoded.empty()) return nullptr;
    return TEvoDecodedPictures::Shared().DecodeOnce(fDecoded, [&] {
        return Platform::DecodeImage(fEncoded.data(), fEncoded.size(), "png", width, height);
    });
}

void TEvoBitmap::ForgetDecoded() {
    TEvoDecodedPictures::Shared().Forget(this, fDecoded);
}

std::vector<uint8_t> TEvoBitmap::Encode(const Platform::SafeArray* pixels) {
    EvoAssert(pixels != nullptr, "Bitmap!=NULL", "TEvoBitmap::Encode");
    // Must come before PngEncoderClsid is read, since the name is empty until the initializer has
    // run.
    RCInitializer();
    return Platform::EncodeImage(*pixels, PngEncoderClsid);
}

std::unique_ptr<Platform::SafeArray> TEvoBitmap::Decode(const std::vector<uint8_t>* encoded) {
    EvoAssert(encoded != nullptr, "EncodedData!=NULL", "TEvoBitmap::Decode");
    return Platform::DecodeImage(encoded->data(), encoded->size(), "png");
}

std::string TEvoBitmap::GetXML(const std::string& nodeName) {
    const std::string name = nodeName.empty() ? "bitmap" : nodeName;
    // A failed encoding is not kept, so the next write tries again.
    if (fPixels != nullptr && fEncoded.empty()) fEncoded = Encode(fPixels.get());
    // Still empty here means there are no pixels or the encoding failed.
    if (fEncoded.empty()) return "<" + name + " width=\"0\" height=\"0\" enc_sz=\"0\" ></" + name + ">\r\n";
    // enc_sz counts the PNG's bytes, not the characters of the text: 300 bytes are written as 400
    // base64 characters.
    return "<" + name + " width=\"" + std::to_string(GetWidth()) + "\" height=\"" +
           std::to_string(GetHeight()) + "\" enc_sz=\"" + std::to_string(fEncoded.size()) + "\" >" +
           EncodeBase64Buffer(fEncoded.data(), static_cast<int32_t>(fEncoded.size())) + "</" + name + ">\r\n";
}

void TEvoBitmap::SetXML(TEvoXMLParser& parser) {
    // The attributes are read by position, in the order GetXML writes them; another count or order
    // is refused.
    parser.CheckAttributeCount(3);
    parser.SelectFirstAttribute();
    parser.CheckNodeName("width");
    const int32_t width = parser.GetIntNodeValue();
    parser.SelectNextAttribute();
    parser.CheckNodeName("height");
    const int32_t height = parser.GetIntNodeValue();
    parser.SelectNextAttribute();
    parser.CheckNodeName("enc_sz");
    const int32_t size = parser.GetIntNodeValue();
    // Goes back from the attributes to the element, whose text is read below.
    parser.DeselectAttribute();
    // One zero side is enough to make the bitmap empty; the text is then not looked at.
    if (width == 0 || height == 0) {
        ReleaseData();
        return;
    }

    const std::string text = parser.GetStrNodeValue();
    std::vector<uint8_t> encoded = DecodeBase64Buffer(text);
    // Base64 comes in groups of 4 characters, and text that decodes to nothing is invalid. The
    // byte count must also equal enc_sz, which catches a cut text.
    const bool undecodable = text.size() % 4 != 0 || (encoded.empty() && !text.empty());
    if (undecodable || static_cast<int64_t>(encoded.size()) != size)
        EvoXMLRaise(xeCorruptValue, "TEvoBitmap::SetXML");
    int32_t encodedWidth = 0;
    int32_t encodedHeight = 0;
    if (!Platform::ReadImageSize(encoded.data(), encoded.size(), "png", encodedWidth, encodedHeight))
        EvoXMLRaise(xeInvalidValue, "TEvoBitmap::SetXML");
    // The size comes from the PNG's header, not from the width and height attributes, which serve
    // only for the zero test above.
    if (!ClaimFits(encodedWidth, encodedHeight, parser.Pictures()))
        EvoXMLRaise(xeCorruptValue, "TEvoBitmap::SetXML");
    // Each check that raises lies above, so the old picture is given up only for a good one. The
    // release must precede the assignments because it clears the same fields.
    ReleaseData();
    fEncoded = std::move(encoded);
    fEncodedWidth = encodedWidth;
    fEncodedHeight = encodedHeight;
    // A new number for each read keeps the painter from using copies made of the previous PNG.
    fKeptPicture = NextKeptPicture();
}

}  // namespace Evo
