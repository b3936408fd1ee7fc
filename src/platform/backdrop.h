// A backdrop: the pictures drawn from BeginBackdrop to EndBackdrop are layers over the whole screen and
// what moves between them (leaves between a forest's layers). On the software renderer the layers that
// stand still from one frame to the next are put together once, and each frame only what moves is drawn
// again with them, the frame the same to the pixel as the pictures drawn one by one. Any other drawing
// call, a clear, a grab or Flip before EndBackdrop draws what was kept first.
#pragma once

namespace platform {

void BeginBackdrop();
void EndBackdrop();

}  // namespace platform
