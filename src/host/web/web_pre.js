// Runs before the game: the chosen language's data set into /data (the page
// has fetched, checked and unpacked its pack), and the page's database,
// shared by load and save.
Module.preRun = [].concat(Module.preRun || [], () => {
  FS.mkdir('/data');
  const files = Module.zavikDataFiles || [];
  for (let i = 0; i < files.length; ++i) FS.writeFile('/data/' + files[i][0], files[i][1]);
  delete Module.zavikDataFiles;
});

Module.zavikOpenDatabase = () => new Promise((resolve, reject) => {
  const request = indexedDB.open('zavik', 1);
  request.onupgradeneeded = () => request.result.createObjectStore('files');
  request.onsuccess = () => resolve(request.result);
  request.onerror = () => reject(request.error);
  request.onblocked = () => reject(new Error('database blocked'));
}).then((db) => Module.zavikTakePending(db));

// A table kept in local storage when the page was left (there is no time
// to wait for the database then) is newer than the database's: it moves in.
Module.zavikTakePending = (db) => {
  const waiting = [];
  let keys = [];
  try {
    for (let i = 0; i < localStorage.length; ++i) keys.push(localStorage.key(i));
  } catch (e) {
    return db;  // no local storage: nothing can be pending
  }
  for (const key of keys.filter((k) => k.startsWith('zavik-pending:'))) {
    const text = atob(localStorage.getItem(key));
    const bytes = Uint8Array.from(text, (c) => c.charCodeAt(0));
    waiting.push(new Promise((resolve, reject) => {
      const transaction = db.transaction('files', 'readwrite', { durability: 'strict' });
      transaction.objectStore('files').put(bytes.buffer, key.slice('zavik-pending:'.length));
      transaction.oncomplete = () => { localStorage.removeItem(key); resolve(); };
      transaction.onerror = () => reject(transaction.error);
    }));
  }
  return Promise.all(waiting).then(() => db);
};
