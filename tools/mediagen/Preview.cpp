#include "tools/mediagen/Painters.h"

Canvas PaintPreview() {
  Canvas c(PreviewWidth, PreviewHeight);
  c.Paint([&](float x, float y) {
    return Mix(MakeRgb(0.1f, 0.4f, 0.7f), MakeRgb(0.02f, 0.08f, 0.25f), y / PreviewHeight);
  });
  return c;
}
