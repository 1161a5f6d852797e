# Sanitized builds instrument everything, JUCE included, so that a fault inside a
# framework call made by our code is reported too.
if(CORVANTA_SANITIZE STREQUAL "address")
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
    # JUCE's assertions reach the current logger, where a test can count them.
    add_compile_definitions(JUCE_LOG_ASSERTIONS=1)
elseif(CORVANTA_SANITIZE STREQUAL "thread")
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
elseif(NOT CORVANTA_SANITIZE STREQUAL "")
    message(FATAL_ERROR "CORVANTA_SANITIZE must be empty, 'address' or 'thread'")
endif()

if(CORVANTA_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
