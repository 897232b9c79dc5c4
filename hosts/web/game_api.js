// The page's test interface (window.game).
