/*
 * Wraps libcurl's global set-up and clean-up, to be called in pairs.
 */
#include "platform/NetworkLibrary.h"

#include <curl/curl.h>

namespace NetworkLibrary {

bool initialize() { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }

void cleanup() { curl_global_cleanup(); }

}  // namespace NetworkLibrary
