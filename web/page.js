// The page's side of the game (emscripten's --pre-js): the query handed to the game as the
// command's options, the store folder kept in IndexedDB, Web Audio started by the first tap,
// the menu, and the transcript, notices and outcome written into the page, where tests read
// them (window.arcadePage).
(() => {
  const kFiles = "files";
  const transcriptLines = [];
  const noticeLines = [];
  let database = null;
  let persisting = false;
  const audioContexts = new Map();  // by the number the game holds

  const element = (id) => document.getElementById(id);

  const page = {
    canvasRect(out) {
      const rect = Module.canvas.getBoundingClientRect();
      HEAPF64.set([rect.left, rect.top, rect.width, rect.height], out >> 3);
    },

    transcript: transcriptLines,
    notices: noticeLines,
    outcome: null,
    firstFrameMs: null,
    // The frames whose every store write is in IndexedDB.
    framesKept: 0,
    // The frames run so far and the time spent in them, for the page's benchmark.
    stepped: {frames: 0, ms: 0},

    line(kind, text) {
      (kind === "notice" ? noticeLines : transcriptLines).push(text);
      const target = element(kind === "notice" ? "notices" : "transcript");
      if (target) target.append(text + "\n");
    },

    finish(outcome) {
      page.outcome = outcome;
      document.body.dataset.state = "finished";
    },

    firstFrame() {
      page.firstFrameMs = performance.now();
      document.body.dataset.state = "playing";
    },

    showMenu(modes) {
      const menu = element("menu");
      for (const each of modes) {
        const mode = each.mode, name = each.name, scenes = each.scenes;
        const entry = document.createElement("section");
        const title = document.createElement("a");
        const address = "?mode=" + encodeURIComponent(mode);
        title.href = address;
        title.className = "mode";
        title.textContent = name;
        entry.append(title);
        scenes.forEach((scene, index) => {
          const link = document.createElement("a");
          link.href = address + "&scene=" + index;
          link.textContent = scene;
          entry.append(link);
        });
        menu.append(entry);
      }
      document.body.dataset.state = "menu";
    },

    // Every file of the folder into IndexedDB in one transaction, in place of what was there.
    persistStore(folder) {
      if (!database) return;
      persisting = true;
      const transaction = database.transaction(kFiles, "readwrite", {durability: "relaxed"});
      const files = transaction.objectStore(kFiles);
      files.clear();
      for (const name of FS.readdir(folder)) {
        const path = folder + "/" + name;
        if (FS.isFile(FS.stat(path).mode)) files.put(FS.readFile(path), name);
      }
      transaction.oncomplete = () => { persisting = false; };
      transaction.onabort = () => {
        persisting = false;
        page.line("notice", "arcade: the browser did not keep the store (" + transaction.error +
                  "); progress may not be saved");
      };
    },

    storePersisting() {
      return persisting ? 1 : 0;
    },

    // Plays the game's mixer (arcade_mix) through Web Audio; the audio context's number.
    openAudio(mixer, rate) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return 0;
      const audio = new Context({sampleRate: rate});
      const id = audioContexts.size + 1;
      audioContexts.set(id, audio);
      const frames = 1024;
      const node = audio.createScriptProcessor(frames, 0, 2);
      const mixed = _malloc(frames * 2 * 4);
      node.onaudioprocess = (event) => {
        const output = event.outputBuffer;
        _arcade_mix(mixer, mixed, output.length);
        const samples = HEAPF32.subarray(mixed >> 2, (mixed >> 2) + output.length * 2);
        const left = output.getChannelData(0), right = output.getChannelData(1);
        for (let i = 0; i < output.length; ++i) {
          left[i] = samples[2 * i];
          right[i] = samples[2 * i + 1];
        }
      };
      node.connect(audio.destination);
      // Browsers let a page make sound only once it has been tapped or typed on.
      const kinds = ["pointerdown", "touchstart", "keydown"];
      const start = () => {
        audio.resume();
        for (const kind of kinds) removeEventListener(kind, start, true);
      };
      for (const kind of kinds) addEventListener(kind, start, true);
      return id;
    },

    closeAudio(id) {
      audioContexts.get(id).close();
      audioContexts.delete(id);
    },
  };
  Module.arcadePage = page;
  window.arcadePage = page;

  // ?mode=runner&scene=3&debug-controls -> --mode runner --scene 3 --debug-controls
  const query = [];
  // (No destructuring in for-of: this emscripten's JS optimizer drops it.)
  for (const pair of new URLSearchParams(location.search)) {
    query.push("--" + pair[0]);
    if (pair[1] !== "") query.push(pair[1]);
  }
  Module.arguments = query;

  // The store folder as IndexedDB last kept it, before the game opens it.
  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    addRunDependency("store");
    FS.mkdir("/store");
    const request = indexedDB.open("pocket-arcade", 1);
    request.onupgradeneeded = () => request.result.createObjectStore(kFiles);
    request.onerror = () => {
      page.line("notice", "arcade: the browser keeps no storage for this page (" + request.error +
                "); progress will not be saved");
      removeRunDependency("store");
    };
    request.onsuccess = () => {
      database = request.result;
      const transaction = database.transaction(kFiles, "readonly");
      const files = transaction.objectStore(kFiles);
      const names = files.getAllKeys();
      const contents = files.getAll();
      transaction.oncomplete = () => {
        names.result.forEach((name, i) => FS.writeFile("/store/" + name, contents.result[i]));
        removeRunDependency("store");
      };
    };
    // Asks the browser to keep the store when it runs short of space.
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist();
  });
})();
