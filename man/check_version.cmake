# Fails unless the page's .TH line names the project's version.
# Arguments: -DPAGE=<page> -DVERSION=<version>.
file(STRINGS ${PAGE} title REGEX "^\\.TH ")
if(NOT title MATCHES "\"resistor-tools ${VERSION}\"")
  message(FATAL_ERROR "${PAGE}: the .TH line '${title}' does not name resistor-tools ${VERSION}")
endif()
