// Runs before the game: the page's database, shared by load and save.
Module.zavikOpenDatabase = () => new Promise((resolve, reject) => {
  const request = indexedDB.open('zavik', 1);
  request.onupgradeneeded = () => request.result.createObjectStore('files');
  request.onsuccess = () => resolve(request.result);
  request.onerror = () => reject(request.error);
  request.onblocked = () => reject(new Error('database blocked'));
});
