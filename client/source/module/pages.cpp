#include "module/pages.h"

#include "module/bls-widget.h"
#include "module/cnr-widget.h"
#include "module/cproc-widget.h"
#include "module/img-effects-widget.h"
#include "module/lsc-widget.h"
#include "module/lut3d-widget.h"
#include "module/rgbir-widget.h"
#include "module/simp-widget.h"

void pagesRegister(PageRegistry& registry)
{
    // The tuning pages join here, lot by lot, as they are built.
    (void)registry;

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
}
