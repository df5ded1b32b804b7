// The module's preview calls, appended to the compiled module (--post-js)
// after module_memory.js. The previews draw through the preview library, as
// norvane-view does:
//
//   previewBitmap(name, source, { filePalette })
//       the bitmap `source` (a Uint8Array, or a File or Blob in a worker)
//       called `name`: its source beside what its header lists, the picture
//       `norvane-view --compare` writes, in the colour-code palette or, for
//       a 4-bit bitmap with filePalette, in the file's own colour table
//   previewHeader(name, text, { highNibbleFirst })
//       the header `text` (a string, a Uint8Array, or a File or Blob in a
//       worker) called `name`, its left pixel in the low nibble (made from a
//       24-bit bitmap) unless highNibbleFirst (from a 4-bit bitmap)
//
// Both return { ok, message, kind, warnings, width, height, sourceWidth,
// bitCount, rgba }: the library's refusal in message when not ok, and its
// kind ('refused', 'no-memory' or 'cannot-read'); else its warnings
// (an array of texts), the image's size, how many columns on its left are
// the source (0 for a header), the bitmap's bit count (0 for a header) and
// the image's pixels as RGBA bytes (a Uint8Array of its own).
// colourCodePalette() gives the 16 colour-code colours as [red, green, blue]
// in code order, and bitmapHeaderBytes the size of a bitmap's two headers.

(function () {
  var withBytesInMemory = NorvaneMemory.withBytesInMemory;
  var sizeOf = NorvaneMemory.sizeOf;

  // A preview as the module's functions give it, its pixels moved out of the
  // module's memory.
  function previewOf(drawn) {
    var address = drawn.rgba;
    drawn.rgba = null;
    if (address) {
      drawn.rgba = HEAPU8.slice(address, address + 4 * drawn.width * drawn.height);
      _free(address);
    }
    return drawn;
  }

  function refusedPreview(message, kind) {
    return {
      ok: false, message: message, kind: kind, warnings: [], width: 0, height: 0, sourceWidth: 0, bitCount: 0,
      rgba: null,
    };
  }

  Module['previewBitmap'] = function (name, source, options) {
    if (typeof name !== 'string') throw new TypeError('the name is a string');
    var size = sizeOf(source);
    var filePalette = !!(options && options.filePalette);
    // Judged from the headers first: a bitmap refused, or too large to draw,
    // is never read whole.
    var got = Math.min(size, Module['bitmapHeaderBytes']);
    var refusal = withBytesInMemory(source, got, function (address) {
      return Module['checkBitmapPreview'](address, got, size, name, filePalette);
    });
    if (refusal === null) return refusedPreview(Module['noMemoryToReadText'](name), 'no-memory');
    if (refusal !== '') return refusedPreview(refusal, 'refused');
    var drawn = withBytesInMemory(source, size, function (address) {
      return Module['drawBitmapAt'](address, size, name, filePalette);
    });
    return drawn === null ? refusedPreview(Module['noMemoryToReadText'](name), 'no-memory') : previewOf(drawn);
  };

  Module['previewHeader'] = function (name, text, options) {
    if (typeof name !== 'string') throw new TypeError('the name is a string');
    if (typeof text === 'string') text = new TextEncoder().encode(text);
    var size = sizeOf(text);
    var highNibbleFirst = !!(options && options.highNibbleFirst);
    var drawn = withBytesInMemory(text, size, function (address) {
      return Module['drawHeaderAt'](address, size, name, highNibbleFirst);
    });
    return drawn === null ? refusedPreview(Module['noMemoryToReadText'](name), 'no-memory') : previewOf(drawn);
  };
})();
