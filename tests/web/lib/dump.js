// Reading game-cli's state dump: nodes by name, design points as the page's CSS pixels.
"use strict";

// The first node named `name` in the dump's tree, depth first in draw order (as a script's
// `@NAME` finds it); null when there is none.
function findNode(dump, name) {
  const visit = (node) => {
    if (!node) return null;
    if (node.name === name) return node;
    for (const child of node.children || []) {
      const found = visit(child);
      if (found) return found;
    }
    return null;
  };
  return visit(dump.tree);
}

// A point in design units (y up) as CSS pixels of a page whose canvas fills `viewport`: the
// design is stretched over the whole canvas.
function designToPage(dump, viewport, x, y) {
  return { x: (x * viewport.width) / dump.design.w, y: ((dump.design.h - y) * viewport.height) / dump.design.h };
}

module.exports = { findNode, designToPage };
