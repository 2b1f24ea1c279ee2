# Warnings for all of our own code; third-party headers come in as system includes.
add_compile_options(-Wall -Wextra -Wshadow=local -Wnon-virtual-dtor)
if(ZOLVA_WERROR)
    add_compile_options(-Werror)
endif()
