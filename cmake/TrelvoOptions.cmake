# One interface target carries the standard, the warnings and Qt's strictness to every target.
add_library(trelvo_options INTERFACE)
target_compile_features(trelvo_options INTERFACE cxx_std_20)
target_compile_options(trelvo_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Woverloaded-virtual
  $<$<BOOL:${TRELVO_WERROR}>:-Werror>)
target_compile_definitions(trelvo_options INTERFACE
  QT_NO_CAST_FROM_ASCII
  QT_NO_CONTEXTLESS_CONNECT
  QT_USE_QSTRINGBUILDER
  QT_NO_FOREACH
  TRELVO_VERSION="${PROJECT_VERSION}")

# Every target, and the links of the programs, under the sanitizers; any finding ends the run.
if(TRELVO_SANITIZE)
  target_compile_options(trelvo_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(trelvo_options INTERFACE -fsanitize=address,undefined)
endif()
