// The module's conversion calls, appended to the compiled module (--post-js)
// after module_memory.js, so that they reach its file system. Every
// conversion runs the converter's own code on a file in a folder of its own
// on that file system, named as the user's file is, and reads back the
// header it wrote.
//
//   convert(name, bytes, lineEnd)  bytes of a file called `name`
//   convertFile(file, lineEnd)     a File or Blob with a name, read where it
//                                  lies (in a worker only)
//   convertFolder(name, lineEnd)   a folder called `name`, as a browser hands
//                                  over a dropped one: the converter's refusal
//   outputNames(name)              { fileName, macroName } for a bare name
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

  Module['convertFolder'] = function (name, lineEnd) {
    return runInFolder(name, lineEnd, function (folder) {
      FS.mkdir(folder + '/' + name);
      return 0;
    });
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
