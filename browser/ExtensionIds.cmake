# The ids under which the browsers know Ferry's extension. Firefox takes the one written in the
# manifest; Chromium derives its id from the manifest's public "key" (the first 128 bits of the
# key's SHA-256, each hex digit spelt a-p), written out here and checked by the tests.
file(READ "${CMAKE_CURRENT_LIST_DIR}/extension/manifest.json" ferry_extension_manifest)
string(JSON FERRY_GECKO_EXTENSION_ID GET "${ferry_extension_manifest}" browser_specific_settings gecko id)
set(FERRY_CHROMIUM_EXTENSION_ID jpgfgdbffkjnpkhhhlekmagnnhaagoma)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/extension/manifest.json")
