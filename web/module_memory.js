// What the module's calls share, appended to the compiled module (--post-js)
// before them: a caller's bytes (a Uint8Array, or a File or Blob in a worker)
// copied into the module's memory for the libraries' functions, which take
// an address and a size.

var NorvaneMemory = (function () {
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

  // The bytes in `source`.
  function sizeOf(source) {
    if (source instanceof Uint8Array) return source.length;
    if (typeof Blob !== 'undefined' && source instanceof Blob) return source.size;
    throw new TypeError('the input is a Uint8Array or a Blob');
  }

  return { withBytesInMemory: withBytesInMemory, sizeOf: sizeOf };
})();
