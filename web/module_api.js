// The module's public calls, appended to the compiled module (--post-js), so
// that they reach its file system. Every conversion runs the converter's own
// code on a file in a folder of its own on that file system, named as the
// user's file is, and reads back the header it wrote.
//
//   convert(name, bytes, lineEnd)  bytes of a file called `name`
//   convertFile(file, lineEnd)     a File or Blob with a name, read where it
//                                  lies (in a worker only)
//   convertFolder(name, lineEnd)   a folder called `name`, as a browser hands
//                                  over a dropped one: the converter's refusal
//   outputNames(name)              { fileName, macroName } for a bare name
//   pictureBitmapName(name)        the name of the bitmap made from the
//                                  picture file `name`
//
// lineEnd names a value of the module's LineEnd: 'lf' (the default, as
// norvane writes on Linux) or 'crlf' (as norvane.exe writes). Both
// conversions return
//   { message, ok, outOfMemory, fileName, macroName, header }
// with the converter's message, whether it failed for want of memory for
// the pixel array, and the header's bytes when ok (a Uint8Array, possibly a
// view of a larger buffer), null otherwise.
// noMemoryMessage is the converter's message for a pixel array that memory
// cannot hold, and largestBuffer the most bytes that one may take here.
// colourCodePalette() gives the 16 colour-code colours as [red, green, blue]
// in code order, and bitmapHeaderBytes the size of a bitmap's two headers.
//
// Pictures become bitmaps through the picture library, as norvane-prep
// makes them:
//
//   preparePicture(source, { colours, background, bits })
//       the picture file `source` (a Uint8Array, or a File or Blob in a
//       worker) in one of formatsRead ("PNG, JPEG, GIF and BMP")
//   preparePixels(rgba, width, height, { colours, background, bits })
//       a picture that the browser decoded, as RGBA bytes, top row first
//   pictureFormat(head)
//       the format of formatsRead that the file's first bytes announce, or ''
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
//
// The previews draw through the preview library, as norvane-view does:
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

(function () {
  var runs = 0;

  // The in-memory file system grows a file past 1 MiB by an eighth at a
  // time, copying it whole each time: a header of 12 MiB would be copied
  // some twenty times over. Here a file grows to twice its size, and a new
  // one starts at twice the input's (a header is about as large as a 24-bit
  // bitmap, six times a 4-bit one), up to 256 MiB: storage not yet written
  // costs no memory.
  var firstCapacity = 0;
  var expandFileStorage = MEMFS.expandFileStorage;
  MEMFS.expandFileStorage = function (node, newCapacity) {
    var capacity = node.contents ? node.contents.length : 0;
    if (newCapacity > capacity) newCapacity = Math.max(newCapacity, capacity * 2, firstCapacity);
    return expandFileStorage(node, newCapacity);
  };

  function checkName(name) {
    // A bare name, as a browser gives for a file: the converter would take
    // anything else for a path.
    if (typeof name !== 'string' || name === '' || name === '.' || name === '..' || /[\/\0]/.test(name)) {
      throw new TypeError('not a bare file name: ' + JSON.stringify(name));
    }
  }

  // The converter's own line-end value of that name.
  function lineEndOf(lineEnd) {
    var lineEnds = Module['LineEnd'];
    if (lineEnd === undefined) lineEnd = 'lf';
    var value = typeof lineEnd === 'string' && Object.prototype.hasOwnProperty.call(lineEnds, lineEnd) ?
      lineEnds[lineEnd] : null;
    if (!(value instanceof lineEnds)) throw new TypeError('not a line end: ' + JSON.stringify(lineEnd));
    return value;
  }

  function removeTree(path) {
    FS.readdir(path).forEach(function (entry) {
      if (entry === '.' || entry === '..') return;
      var child = path + '/' + entry;
      if (FS.isDir(FS.lstat(child).mode)) {
        removeTree(child);
      } else {
        FS.unlink(child);
      }
    });
    FS.rmdir(path);
  }

  // The bytes of a file, in the file's own storage rather than a copy: the
  // file goes with its folder, and the bytes are the caller's from then on.
  // A Uint8Array whatever the storage is: a file written in one piece keeps
  // the Int8Array slice of the module's memory it was written from.
  function storageOf(path) {
    var node = FS.lookupPath(path).node;
    var contents = node.contents;
    return contents ? new Uint8Array(contents.buffer, contents.byteOffset, node.usedBytes) : new Uint8Array(0);
  }

  // Runs `put(folder, cleanUp)`, which places the input in a new empty
  // folder and returns its size, then the converter there; leaves nothing
  // behind.
  function runInFolder(name, lineEnd, put) {
    checkName(name);
    var lineEndValue = lineEndOf(lineEnd);
    var folder = '/runs/' + ++runs;
    FS.mkdirTree(folder);
    var cleanUp = [];
    try {
      firstCapacity = Math.min(2 * put(folder, cleanUp), 256 << 20);
      FS.chdir(folder);
      var outcome = Module['runConversionHere'](name, lineEndValue);
      var ok = outcome.status === 0;
      return {
        message: outcome.message,
        ok: ok,
        outOfMemory: outcome.outOfMemory,
        fileName: outcome.names.fileName,
        macroName: outcome.names.macroName,
        header: ok ? storageOf(outcome.names.fileName) : null,
      };
    } finally {
      firstCapacity = 0;
      FS.chdir('/');
      removeTree(folder);
      cleanUp.forEach(function (step) { step(); });
    }
  }

  Module['convert'] = function (name, bytes, lineEnd) {
    if (!(bytes instanceof Uint8Array)) throw new TypeError('the bytes are a Uint8Array');
    return runInFolder(name, lineEnd, function (folder) {
      // Owned, not copied: the folder goes before the caller sees the bytes again.
      FS.writeFile(folder + '/' + name, bytes, { canOwn: true });
      return bytes.length;
    });
  };

  // Reads a Blob piece by piece, as large as the module's memory may hold.
  var PIECE = 16 << 20;

  // Copies the first target.length bytes of `source` (a Uint8Array, or a
  // Blob in a worker) into `target`.
  function readInto(source, target) {
    if (source instanceof Uint8Array) {
      target.set(source.subarray(0, target.length));
      return;
    }
    var reader = new FileReaderSync();
    for (var at = 0; at < target.length; at += PIECE) {
      target.set(new Uint8Array(reader.readAsArrayBuffer(source.slice(at, Math.min(at + PIECE, target.length)))), at);
    }
  }

  // use(address) with the first `size` bytes of `source` in the module's
  // memory at `address`, freed after; null when that memory cannot be had.
  function withBytesInMemory(source, size, use) {
    var address = _malloc(Math.max(size, 1));
    if (!address) return null;
    try {
      readInto(source, HEAPU8.subarray(address, address + size));
      return use(address);
    } finally {
      _free(address);
    }
  }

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

  function sizeOf(source) {
    if (source instanceof Uint8Array) return source.length;
    if (typeof Blob !== 'undefined' && source instanceof Blob) return source.size;
    throw new TypeError('the input is a Uint8Array or a Blob');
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

  Module['convertFolder'] = function (name, lineEnd) {
    return runInFolder(name, lineEnd, function (folder) {
      FS.mkdir(folder + '/' + name);
      return 0;
    });
  };

  // The page's options as the module's PictureChoices, every field present;
  // the module's refusal of one is thrown before anything else is done.
  function prepareChoices(options) {
    var choices = {
      colours: options ? options.colours : undefined,
      background: options ? options.background : undefined,
      bits: options ? options.bits : undefined,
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

  Module['convertFile'] = function (file, lineEnd) {
    var name = file.name;
    return runInFolder(name, lineEnd, function (folder, cleanUp) {
      if (Module['outputNames'](name).fileName === name) {
        // The header replaces its own input, which must then lie in the
        // writable file system.
        FS.writeFile(folder + '/' + name, new Uint8Array(new FileReaderSync().readAsArrayBuffer(file)), { canOwn: true });
        return file.size;
      }
      // Read in place, piece by piece, as the converter asks: a large file is
      // never copied whole into memory beside its pixel array.
      var input = '/inputs/' + runs;
      FS.mkdirTree(input);
      FS.mount(WORKERFS, { blobs: [{ name: name, data: file }] }, input);
      cleanUp.push(function () {
        FS.unmount(input);
        FS.rmdir(input);
      });
      FS.symlink(input + '/' + name, folder + '/' + name);
      return file.size;
    });
  };
})();
