# Fails unless the first version heading of CHANGELOG ("## X.Y.Z") is VERSION: a version bump
# names its changes.
#   cmake -DCHANGELOG=<CHANGELOG.md> -DVERSION=<project version> -P changelog_names_version.cmake

file(STRINGS ${CHANGELOG} headings REGEX "^## ")
if(NOT headings)
    message(FATAL_ERROR "${CHANGELOG} has no version heading (## X.Y.Z)")
endif()
list(GET headings 0 newest)
if(NOT newest STREQUAL "## ${VERSION}")
    message(FATAL_ERROR "${CHANGELOG} starts at '${newest}', not at '## ${VERSION}': add the "
                        "changes of ${VERSION} above it")
endif()
