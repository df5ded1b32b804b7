// The 16 colours of the 4-bit colour codes (bit 3 intensity, then red,
// green, blue): 170 in each channel whose bit is set, plus 85 in every
// channel with intensity. The converter gives each of them back its own code.

/** The colours in code order, as [red, green, blue]. */
export const colourCodePalette = Array.from({ length: 16 }, (_, code) => {
  const bright = code & 8 ? 85 : 0;
  const channel = (bit) => (code & bit ? 170 : 0) + bright;
  return [channel(4), channel(2), channel(1)];
});
