// The frame counter: paints of the 3D view counted and written into the title once a second.
#include "app/Principale.h"

#include <string>

void TfPrincipale::viewportPaint()
{
    ++fps;
}

void TfPrincipale::tmFPSTimer()
{
    caption = "Tidewick [FPS : " + std::to_string(fps) + "]";
    fps = 0;
}
