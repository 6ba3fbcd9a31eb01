// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "evo/EvoDecodedPictures.h"
#include "evo/EvoXMLObject.h"
#include "platform/Types.h"
#include "platform/av/Frame.h"

class QImage;

namespace Evo {

// The writer format PNG encodings use ("png"); empty when there is no PNG
// writer, and then every encoding fails. Set by RCInitializer.
extern std::string PngEncoderClsid;

// Finds the PNG writer. Made on first use, by the first encoding.
class TRC_Initializer {
public:
    TRC_Initializer();
};

TRC_Initializer& RCInitializer();

// The model's picture: 32-bit pixels in a picture array (B, G, R, A; rows of
// width × 4 bytes, the bottom line first), stored in XML as a base64 PNG. It
// owns its array, or shares the buffer of a video frame it holds on to. The
// PNG encoding is kept until the pixels change through SetSize, Fill, drawing
// or a load, so an unchanged bitmap is written with the bytes it was read
// with. A read picture's pixels are decoded from that PNG when first needed
// and held by TEvoDecodedPictures, which may let go of them while the bitmap
// is unchanged; the painter draws it from copies at the size drawn. Changed
// pixels are the bitmap's own and stay.
// Reference counted; one thread at a time, except that threads may read an
// unchanging bitmap's pixels at once.
class TEvoBitmap : public IEvoXMLObject {
public:
    // Empty: no pixels.
    TEvoBitmap();
    // Zeroed pixels; empty unless both sizes are above 0.
    TEvoBitmap(int32_t width, int32_t height);
    // A copy of the source's pixels without its encoding; empty for none.
    explicit TEvoBitmap(const TEvoBitmap* source);
    // The frame's picture. A frame whose buffer holds a picture array's layout
    // (colour space with bit 0x40, stride width × 4) is shared unless copyData;
    // any other is converted first, which needs copyData (assertion "CopyData").
    // forceOpaque sets every alpha byte of the bitmap to 255, the frame's own
    // when shared. A sharing bitmap keeps the frame alive.
    TEvoBitmap(const std::shared_ptr<AV::Frame>& frame, bool copyData, bool forceOpaque);
    ~TEvoBitmap() override;

    uint32_t GetWidth() const;
    uint32_t GetHeight() const;
    // True without pixels and without a PNG to decode them from.
    bool IsEmpty() const { return fPixels == nullptr && fEncoded.empty(); }
    // Width / height; 1.0 when empty.
    double GetAspect() const;
    bool OwnsPixels() const { return fPixels == nullptr || fPixels->OwnsData(); }

    // New zeroed pixels; ignored unless both sizes are above 0.
    void SetSize(int32_t width, int32_t height);
    // The 32-bit value (0xAARRGGBB) into every pixel.
    void Fill(int32_t color);
    // The target becomes an ARGB32 copy, top line first; nothing for a null
    // target or an empty bitmap.
    void AssignToBitmap(QImage* target) const;
    // Back to empty and owning.
    void ReleaseData();
    // Makes the pixels the bitmap's own, decoded from the PNG if need be, and
    // forgets the PNG; call before changing them. A PNG that does not decode
    // is kept.
    void DropEncoded();

    // The pixels to read, null when empty or when the kept PNG does not
    // decode. A read picture's are decoded on first use and shared with
    // TEvoDecodedPictures; the bitmap's own are lent, valid until it changes.
    std::shared_ptr<const Platform::SafeArray> Pixels() const;
    // A number naming the kept PNG while the pixels are read from it, unique
    // in the process; 0 when the bitmap has pixels of its own or no PNG. The
    // painter keeps copies of the PNG at the sizes drawn by it.
    uint64_t KeptPicture() const { return fPixels == nullptr && !fEncoded.empty() ? fKeptPicture : 0; }
    // The kept PNG's pixels at width × height, decoded anew and not held;
    // null without a PNG or when it does not decode.
    std::unique_ptr<Platform::SafeArray> DecodeAt(int32_t width, int32_t height) const;

    using IEvoXMLObject::SetXML;
    // Reads the element under the cursor, keeping the PNG and its size from
    // its header; no pixel is decoded. Bytes without a PNG header raise 4; a
    // PNG whose header claims a side above 4096, or more pixels than the
    // parser's picture budget has left, raises 10. A failed read leaves the
    // bitmap as it was.
    void SetXML(TEvoXMLParser& parser) override;
    // `<N width="W" height="H" enc_sz="S" >base64</N>\r\n`; an empty bitmap,
    // or one whose encoding fails, is written with all three 0 and no text.
    std::string GetXML(const std::string& nodeName) override;

    // The PNG file of the pixels; empty when it cannot be made.
    static std::vector<uint8_t> Encode(const Platform::SafeArray* pixels);
    // The pixels of a PNG file; null when the bytes are not one.
    static std::unique_ptr<Platform::SafeArray> Decode(const std::vector<uint8_t>* encoded);

    // The pixels the bitmap owns: made, loaded, copied or changed; null when
    // empty and for a read picture, whose pixels Pixels() gives. The painter
    // and the drawing components draw into them.
    std::unique_ptr<Platform::SafeArray> fPixels;
    // The PNG encoding of the pixels; empty when there is none.
    std::vector<uint8_t> fEncoded;

private:
    // Lets go of the decoded pixels of the PNG.
    void ForgetDecoded();

    // The frame whose buffer fPixels shares.
    std::shared_ptr<AV::Frame> fFrame;
    // The size the PNG's header claims.
    int32_t fEncodedWidth = 0;
    int32_t fEncodedHeight = 0;
    // The number of the PNG read last; 0 for none.
    uint64_t fKeptPicture = 0;
    // What the PNG decoded to; TEvoDecodedPictures keeps it under its lock.
    mutable TEvoDecodedPictures::Slot fDecoded;
};

}  // namespace Evo
