#include "board-sim/module-table.h"

namespace board_sim {

// The second demosaic generation as a tuned board holds it: moire and
// purple-fringe removal on, sharpening with a smoothing 3x3 kernel and line
// sharpening, skin protection with bounds within 0 to 2047, and a chromatic
// aberration block that no page shows.
Bytes demosaic2Config()
{
    Bytes bytes(124);
    // Texture threshold; interpolation direction thresholds 16 to 1024.
    bytes.u8(0, 4).u16(2, 16).u16(4, 1024);
    // De-moire: area 8, saturation shrink 12, threshold r2 128, r1 64,
    // shift 3, t1 40; edge r2 200, r1 100, shift 4, t1 320.
    bytes.u8(6, 1).u8(7, 8).u8(8, 12).u16(10, 128).u16(12, 64).u8(14, 3).u8(15, 40);
    bytes.u16(16, 200).u16(18, 100).u8(20, 4).u16(22, 320);
    // Sharpening: factors 200 and 160, clips 400 and 300, thresholds t4
    // shift 6, t3 1200, t2 shift 5, t1 100, ratios r3 96, r2 128, r1 160.
    bytes.u8(24, 1).u16(26, 200).u16(28, 160).u16(30, 400).u16(32, 300);
    bytes.u16(34, 6).u16(36, 1200).u8(38, 5).u16(40, 100).u16(42, 96).u16(44, 128).u16(46, 160);
    // Line sharpening: shifts 3 and 2, t1 300, strength 2048, ratios 128, 192.
    bytes.u8(48, 1).u8(49, 3).u8(50, 2).u16(52, 300).u16(54, 2048).u16(56, 128).u16(58, 192);
    // The kernel 2 4 2 / 4 8 4 / 2 4 2.
    const uint8_t kernel[9] = {2, 4, 2, 4, 8, 4, 2, 4, 2};
    for (size_t i = 0; i < 9; ++i) {
        bytes.u8(60 + i, kernel[i]);
    }
    // De-purple on red and blue, saturation shrink 4, threshold 64.
    bytes.u8(72, 1).i32(76, 3).u8(80, 4).u8(81, 64);
    // Skin: Cb 900 to 1100, Cr 1050 to 1300, Y 200 to 1900 (max, then min).
    bytes.u8(84, 1).u16(86, 1100).u16(88, 900).u16(90, 1300).u16(92, 1050).u16(94, 1900).u16(96, 200);
    // Chromatic aberration on a 1920 x 1080 frame.
    bytes.u8(98, 1).u16(100, 1080).u16(102, 1920).u16(104, 100).u16(106, 120).u16(108, 20).u16(110, 30);
    bytes.u16(112, 5).u16(114, 6).u8(116, 3).u8(117, 7).u8(118, 3).u8(119, 7);
    // Denoise strength 8, sharpen size 10.
    bytes.u8(120, 8).u8(121, 10);
    return bytes;
}

}  // namespace board_sim
