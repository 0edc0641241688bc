// The browser's side of the page's web transport (BrowserTransport.cpp), linked into the page
// as an emscripten JS library. The failure words that curl and fetch share are curl's, so the
// transcripts read alike.
mergeInto(LibraryManager.library, {
  arcade_fetch: function(id, address, timeoutMs, maxBytes) {
    const url = UTF8ToString(address);
    const done = (bytes, failure) => {
      const body = _malloc(Math.max(bytes.length, 1));
      HEAPU8.set(bytes, body);
      const size = lengthBytesUTF8(failure) + 1;
      const why = _malloc(size);
      stringToUTF8(failure, why, size);
      _arcade_fetched(id, body, bytes.length, why);
      _free(body);
      _free(why);
    };
    let parsed;
    try {
      parsed = new URL(url);
    } catch (e) {
      return done(new Uint8Array(0), "URL using bad/illegal format or missing URL");
    }
    if (parsed.protocol != "http:" && parsed.protocol != "https:")
      return done(new Uint8Array(0), "Unsupported protocol");
    const abort = new AbortController();
    let timedOut = false;
    const timer = setTimeout(() => { timedOut = true; abort.abort(); }, timeoutMs);
    (async () => {
      try {
        // Redirects are not followed, as on the desktop: their body is no answer.
        const response = await fetch(url, {signal: abort.signal, cache: "no-store", redirect: "manual"});
        if (response.type == "opaqueredirect") return done(new Uint8Array(0), "HTTP status 3xx");
        if (response.status < 200 || response.status >= 300)
          return done(new Uint8Array(0), "HTTP status " + response.status);
        const reader = response.body.getReader();
        const parts = [];
        let length = 0;
        for (;;) {
          const chunk = await reader.read();
          if (chunk.done) break;
          length += chunk.value.length;
          if (length > maxBytes) {
            abort.abort();
            return done(new Uint8Array(0), "the answer is longer than " + maxBytes + " bytes");
          }
          parts.push(chunk.value);
        }
        if (length == 0) return done(new Uint8Array(0), "the answer is empty");
        const bytes = new Uint8Array(length);
        let at = 0;
        for (const part of parts) {
          bytes.set(part, at);
          at += part.length;
        }
        done(bytes, "");
      } catch (e) {
        done(new Uint8Array(0), timedOut ? "Timeout was reached" : String(e.message || e));
      } finally {
        clearTimeout(timer);
      }
    })();
  },

  arcade_is_loopback: function(address) {
    try {
      const host = new URL(UTF8ToString(address)).hostname;
      return host == "127.0.0.1" || host == "[::1]" || host == "localhost";
    } catch (e) {
      return false;
    }
  },
});
