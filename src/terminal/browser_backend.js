// The page's side of the browser back end (browser_backend.cpp), linked in
// as an Emscripten JavaScript library. The page passes two functions in the
// module's options, `wwlWrite(bytes)` for the terminal and `wwlEnded(status)`
// for the end of the program, and feeds what its terminal reports as typed
// through `wwlType(text)`, which this library adds to the same object.
mergeInto(LibraryManager.library, {
    $wwlKeys__postset: 'Module["wwlType"] = function (text) { wwlKeys.type(text); };',
    // What the terminal reported, one chunk a report: xterm.js reports a key
    // press as one chunk, so where a chunk ends tells the program that a
    // lone Esc is the Esc key.
    $wwlKeys: {
        chunks: [],
        wake: null,
        type: function(text) {
            var encoded = new TextEncoder().encode(text);
            if (encoded.length)
                wwlKeys.chunks.push(encoded);
            if (wwlKeys.wake)
                wwlKeys.wake();
        },
    },

    wwl_write: function(data, length) {
        // A copy: the terminal may parse it after the heap has changed.
        Module['wwlWrite'](HEAPU8.slice(data, data + length));
    },

    wwl_wait_keys__deps: ['$wwlKeys'],
    wwl_wait_keys: function(timeout) {
        // Always through handleSleep, which also ends the rewind after a wait.
        return Asyncify.handleSleep(function(wakeUp) {
            if (wwlKeys.chunks.length) {
                wakeUp(1);
                return;
            }
            var timer = timeout >= 0 ? setTimeout(function() {
                wwlKeys.wake = null;
                wakeUp(0);
            }, timeout) : null;
            wwlKeys.wake = function() {
                if (timer !== null)
                    clearTimeout(timer);
                wwlKeys.wake = null;
                wakeUp(1);
            };
        });
    },

    wwl_read_keys__deps: ['$wwlKeys'],
    // At most the rest of one chunk.
    wwl_read_keys: function(buffer, capacity) {
        var chunk = wwlKeys.chunks[0];
        if (!chunk)
            return 0;
        var taken = chunk.subarray(0, Math.min(capacity, chunk.length));
        HEAPU8.set(taken, buffer);
        if (taken.length === chunk.length)
            wwlKeys.chunks.shift();
        else
            wwlKeys.chunks[0] = chunk.subarray(taken.length);
        return taken.length;
    },

    wwl_drop_keys__deps: ['$wwlKeys'],
    wwl_drop_keys: function() { wwlKeys.chunks.length = 0; },

    wwl_ended: function(status) { Module['wwlEnded'](status); },
});
