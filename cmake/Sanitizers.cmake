# The sanitizer build: AddressSanitizer (with leak checks) and UndefinedBehaviorSanitizer,
# every undefined-behaviour report fatal so that a test fails on it.
if(ZOLVA_SANITIZE)
    set(ZOLVA_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined
                              -fno-omit-frame-pointer)
    add_compile_options(${ZOLVA_SANITIZER_FLAGS})
    add_link_options(${ZOLVA_SANITIZER_FLAGS})
    add_compile_definitions(ZOLVA_SANITIZE=1)
endif()
