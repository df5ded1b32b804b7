// The module's picture calls, appended to the compiled module (--post-js)
// after module_memory.js. Pictures become bitmaps through the picture
// library, as norvane-prep makes them:
//
//   preparePicture(source, { colours, background, bits, size, filter, keepOrientation })
//       the picture file `source` (a Uint8Array, or a File or Blob in a
//       worker) in one of formatsRead ("PNG, JPEG, GIF and BMP")
//   preparePixels(rgba, width, height, { colours, background, bits, size, filter,
//                 keepOrientation })
//       a picture that the browser decoded, as RGBA bytes, top row first
//   pictureFormat(head)
//       the format of formatsRead that the file's first bytes announce, or ''
//   pictureBitmapName(name)
//       the name of the bitmap made from the picture file `name`
//
// colours is one of colourModeNames() (the first, 'keep', the default;
// colourModeChoices() gives each with its title on the page), background
// '#RRGGBB' or '#RGB' (either case; '#000000' by default), bits 24 (the default) or 4:
// the values of norvane-prep's --colours, --background and --bits, checked
// by the module as norvane-prep checks them. Both return
//   { ok, message, kind, warnings, bitmap, width, height, bits }
// with the library's refusal in message when not ok (naming no file) and its
// kind ('not-a-picture', 'unsupported-format', 'truncated', 'damaged',
// 'too-large' or 'no-memory'); else its warnings (texts naming no file) and
// the bitmap's bytes (a Uint8Array of its own), exactly what norvane-prep
// writes, with its size and bit count (from the module). maxPicturePixels is
// the size cap, noPictureMemoryText the refusal for a picture whose bytes the
// module's memory cannot take.

(function () {
  var withBytesInMemory = NorvaneMemory.withBytesInMemory;
  var sizeOf = NorvaneMemory.sizeOf;

  // The page's options as the module's PictureChoices, every field present;
  // the module's refusal of one is thrown before anything else is done.
  function prepareChoices(options) {
    var choices = {
      colours: options ? options.colours : undefined,
      background: options ? options.background : undefined,
      bits: options ? options.bits : undefined,
      size: options ? options.size : undefined,
      filter: options ? options.filter : undefined,
      keepOrientation: options ? options.keepOrientation : undefined,
    };
    var wrong = Module['pictureChoicesError'](choices);
    if (wrong !== '') throw new TypeError(wrong);
    return choices;
  }

  function preparedFailure(message, kind) {
    return { ok: false, message: message, kind: kind, warnings: [], bitmap: null, width: 0, height: 0, bits: 0 };
  }

  // A prepared bitmap as the module's functions give it, its bytes moved out
  // of the module's memory.
  function preparedOf(made) {
    if (made.error) throw new TypeError(made.error);
    var result = {
      ok: made.ok, message: made.message, kind: made.kind, warnings: made.warnings, bitmap: null, width: 0,
      height: 0, bits: 0,
    };
    if (made.ok) {
      result.bitmap = HEAPU8.slice(made.bmp, made.bmp + made.bmpSize);
      _free(made.bmp);
      result.width = made.width;
      result.height = made.height;
      result.bits = made.bits;
    }
    return result;
  }

  Module['preparePicture'] = function (source, options) {
    var choices = prepareChoices(options);
    var size = sizeOf(source);
    var made = withBytesInMemory(source, size, function (address) {
      return Module['preparePictureAt'](address, size, choices);
    });
    return made === null ? preparedFailure(Module['noPictureMemoryText'], 'no-memory') : preparedOf(made);
  };

  Module['preparePixels'] = function (rgba, width, height, options) {
    var choices = prepareChoices(options);
    if (!(rgba instanceof Uint8Array || rgba instanceof Uint8ClampedArray)) {
      throw new TypeError('the pixels are a Uint8Array or a Uint8ClampedArray');
    }
    if (!(Number.isSafeInteger(width) && Number.isSafeInteger(height) && width >= 0 && height >= 0)) {
      throw new TypeError('not a picture size: ' + width + ' by ' + height);
    }
    // Refused from its size alone, as a decoded file would be.
    if (width > Module['maxPicturePixels'] || height > Module['maxPicturePixels'] ||
        width * height > Module['maxPicturePixels']) {
      return preparedOf(Module['preparePixelsAt'](0, width, height, choices));
    }
    if (rgba.length !== 4 * width * height) throw new TypeError('not ' + width + ' by ' + height + ' RGBA pixels');
    var bytes = rgba instanceof Uint8Array ? rgba : new Uint8Array(rgba.buffer, rgba.byteOffset, rgba.length);
    var made = withBytesInMemory(bytes, bytes.length, function (address) {
      return Module['preparePixelsAt'](address, width, height, choices);
    });
    return made === null ? preparedFailure(Module['noPictureMemoryText'], 'no-memory') : preparedOf(made);
  };

  Module['pictureFormat'] = function (head) {
    if (!(head instanceof Uint8Array)) throw new TypeError('the bytes are a Uint8Array');
    var size = Math.min(head.length, 64);
    return withBytesInMemory(head, size, function (address) { return Module['pictureFormatAt'](address, size); });
  };
})();
