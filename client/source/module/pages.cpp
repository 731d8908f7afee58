#include "module/pages.h"

#include "module/ae-widget.h"
#include "module/ae2-widget.h"
#include "module/awb-widget.h"
#include "module/wb-widget.h"
#include "module/3a-widget.h"
#include "module/af-widget.h"
#include "module/ahdr-widget.h"
#include "module/avs-widget.h"
#include "module/calibration-data-widget.h"
#include "module/ca-widget.h"
#include "module/cac-widget.h"
#include "module/cnr2-widget.h"
#include "module/dci-widget.h"
#include "module/hdr-widget.h"
#include "module/hdr1-2-widget.h"
#include "module/hdr2-lite-widget.h"
#include "module/hdr2-widget.h"
#include "module/bls-widget.h"
#include "module/cnr-widget.h"
#include "module/cproc-widget.h"
#include "module/img-effects-widget.h"
#include "module/lsc-widget.h"
#include "module/lut3d-widget.h"
#include "module/rgbir-widget.h"
#include "module/simp-widget.h"
#include "module/dehaze-widget.h"
#include "module/dg-widget.h"
#include "module/ec-widget.h"
#include "module/gc-widget.h"
#include "module/gc2-widget.h"
#include "module/wdr1-widget.h"
#include "module/wdr2-widget.h"
#include "module/wdr3-widget.h"
#include "module/wdr4-widget.h"
#include "module/wdr5-widget.h"
#include "module/dpcc-widget.h"
#include "module/dpf-widget.h"
#include "module/ge-widget.h"
#include "module/demosaic-widget.h"
#include "module/ee-widget.h"
#include "module/filter-widget.h"
#include "module/dnr2-widget.h"
#include "module/dnr2-v5-widget.h"
#include "module/dnr3-widget.h"
#include "module/dnr3-v3-widget.h"
#include "module/dnr3-v32-widget.h"
#include "module/input-widget.h"
#include "module/register-widget.h"
#include "module/roi-widget.h"
#include "module/demosaic2-widget.h"
#include "module/dewarp-widget.h"
#include "module/isp-register-widget.h"

void pagesRegister(PageRegistry& registry)
{
    // The tuning pages join here, lot by lot, as they are built.

    // Auto controls: exposure and white balance.
    registry.add<AeWidget>("Auto Exposure");
    registry.add<Ae2Widget>("Auto Exposure 2");
    registry.add<AwbWidget>("Auto White Balance");
    registry.add<WbWidget>("White Balance");

    // Auto controls: auto HDR, auto focus, video stabilisation, the 3A
    // document and the calibration data.
    registry.add<AhdrWidget>("Auto High Dynamic Range");
    registry.add<AfWidget>("Auto Focus");
    registry.add<AvsWidget>("Auto Video Stabilization");
    registry.add<_3AWidget>("3A Config");
    registry.add<CalibrationDataWidget>("Calibration Data");

    // Colour pages: colour adjustment with its panels, dynamic contrast,
    // chromatic aberration, colour noise reduction 2.
    registry.addNamed<CaWidget>("Color Adjustment");
    registry.add<DciWidget>("Dynamic Contrast Improvement");
    registry.add<CacWidget>("Chromatic Aberration Correction");
    registry.add<Cnr2Widget>("Color Noise Reduction 2");

    // Tone: high dynamic range.
    registry.add<Hdr2Widget>("High Dynamic Range 2");
    registry.add<HdrWidget>("High Dynamic Range");
    registry.addNamed<Hdr1_2Widget>("High Dynamic Range 1.2");
    registry.addNamed<Hdr2_LiteWidget>("High Dynamic Range 2 Lite");

    // Colour stages: processing, black level, colour noise reduction,
    // RGB-IR, super-impose, image effects, lens shading, 3D LUT.
    registry.add<CProcWidget>("Color Processing");
    registry.add<BlsWidget>("Black Level Subtraction");
    registry.add<CnrWidget>("Color Noise Reduction");
    registry.add<RgbirWidget>("Rgbir");
    registry.add<SImpWidget>("Super Impose");
    registry.add<ImgEffectsWidget>("Image Effects");
    registry.add<LscWidget>("Lens Shading Correction");
    registry.add<Lut3dWidget>("LUT 3D");

    // Tone: gamma, WDR, digital gain, dehaze, exposure control.
    registry.add<GcWidget>("Gamma Correction");
    registry.add<Gc2Widget>("Gamma Correction 2");
    registry.add<Wdr1Widget>("Global Wide Dynamic Range");
    registry.add<Wdr2Widget>("Wide Dynamic Range 2");
    registry.add<Wdr3Widget>("Wide Dynamic Range 3");
    registry.add<Wdr4Widget>("Wide Dynamic Range 4");
    registry.add<Wdr5Widget>("Wide Dynamic Range 5");
    registry.add<DgWidget>("Digital Gain");
    registry.addNamed<DehazeWidget>("Dehaze");
    registry.add<EcWidget>("Exposure Control");

    // Bayer and noise: green equilibrate, defect pixel cluster correction,
    // denoising prefilter.
    registry.add<GeWidget>("Green Equilibrate");
    registry.add<DpccWidget>("Defect Pixel Cluster Correction");
    registry.add<DpfWidget>("Denoising Prefilter");

    // Bayer and noise: demosaic, edge enhance, filter.
    registry.add<DeMosaicWidget>("Demosaicing");
    registry.add<EeWidget>("Edge Enhance");
    registry.add<FilterWidget>("Filter");
    // Bayer and noise: 2D noise reduction.
    registry.addNamed<Dnr2Widget>("2D Noise Reduction");
    registry.addNamed<Dnr2V5Widget>("2D Noise Reduction 5");
    // Bayer and noise: 3D noise reduction.
    registry.addNamed<Dnr3Widget>("3D Noise Reduction");
    registry.addNamed<Dnr3V3Widget>("3D Noise Reduction 3");
    registry.addNamed<Dnr3V32Widget>("3D Noise Reduction 3.2");
    // Board access: sensor, test image, input, register, ROI.
    registry.add<InputWidget>("Input Control");
    registry.add<RegisterWidget>("Register");
    registry.add<RoiWidget>("Region Of Interested");
    // Bayer and noise: demosaic 2.
    registry.add<DeMosaic2Widget>("Demosaicing 2");
    // Geometry: dewarp, with its calibration and tuning pages.
    registry.add<DewarpWidget>("Dewarp");
    // Board access: registers.
    registry.add<IspRegisterWidget>("ISP Register");
}
