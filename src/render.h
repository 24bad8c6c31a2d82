// Redraws the whole drawing from the stroke list.
#ifndef STROKVA_RENDER_H
#define STROKVA_RENDER_H

void ReDraw();
// Lets redraws reuse the GL stack's transient memory; called once at start.
void KeepRedrawMemory();

#endif
