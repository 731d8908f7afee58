#include "images.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside of any namespace.
static void initImagesResource()
{
    Q_INIT_RESOURCE(images);
}

namespace lumidesk {

void initImages()
{
    static const bool isDone = (initImagesResource(), true);
    (void)isDone;
}

}  // namespace lumidesk
