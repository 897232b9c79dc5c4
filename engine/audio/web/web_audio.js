// The browser's side of the web sound output (linked with --js-library).
mergeInto(LibraryManager.library, {});
