// The page's storage for the settings store: one localStorage item per store.
mergeInto(LibraryManager.library, {
  // The item's text (malloc'd; 0 when it was never written), or 0 with *error set to what the browser said
  // when its storage cannot be used.
  ph_web_storage_get__deps: ['malloc'],
  ph_web_storage_get: function (name, error) {
    function copy(text) {
      const n = lengthBytesUTF8(text) + 1;
      const p = _malloc(n);
      stringToUTF8(text, p, n);
      return p;
    }
    try {
      const text = window.localStorage.getItem(UTF8ToString(name));
      return text === null ? 0 : copy(text);
    } catch (e) {
      HEAP32[error >> 2] = copy(String((e && e.name) || e));
      return 0;
    }
  },
  // 0 when the item was written, else what the browser said (malloc'd).
  ph_web_storage_set__deps: ['malloc'],
  ph_web_storage_set: function (name, text) {
    try {
      window.localStorage.setItem(UTF8ToString(name), UTF8ToString(text));
      return 0;
    } catch (e) {
      const message = String((e && e.name) || e);
      const n = lengthBytesUTF8(message) + 1;
      const p = _malloc(n);
      stringToUTF8(message, p, n);
      return p;
    }
  },
});
