// The end of what a running command shows: its rubber band, a text being typed on the surface,
// a layer move waiting for its target.
#pragma once

// Erases the running command's feedback and forgets its clicks. A text typed on the surface
// ends (back to the select tool when it came from there); a pending layer move ends and, unless
// the fence is kept, the selection with it.
void clr();
