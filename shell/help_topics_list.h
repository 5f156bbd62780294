#pragma once
// MAKELISTHELP: a tool for the help authors. From a table of topics (fields TOPIC, PAGINA, MARCADOR) chosen
// with the file dialog it puts on the clipboard the expression that installs them as the topic table; every
// text is written as a literal that compiles whatever it holds.

namespace kx::shell {

// 0.
int MAKELISTHELP();

}  // namespace kx::shell
