# norvane.mk: C headers from bitmaps in a plain Makefile.
#
#   include /usr/share/norvane/norvane.mk
#   vpath %.bmp art                # where the bitmaps are, if not here
#   main.o: main.c $(NORVANE_OUT)/ship.h
#   	$(CC) $(CFLAGS) $(CPPFLAGS) -I$(NORVANE_OUT) -c main.c
#
# $(NORVANE_OUT)/<name>.h is made from <name>.bmp: the bitmap is copied into
# $(NORVANE_OUT) and converted there under its bare name, so that the macro
# is <name> in capitals, a clean identifier, and no header lands beside the
# bitmap. A <name> that would give no C identifier is refused, and so is one
# with a "." in it: name the bitmap <name>.bmp.
#
# NORVANE is the converter: a command on PATH, or a path to it, which the
# headers then depend on.
#
# NORVANE_INCLUDE_DIR is the folder of norvane/pixels.h, which reads the
# pixels a header lists; CPPFLAGS gets it for the built-in rules, and a recipe
# of its own passes $(CPPFLAGS). Installed in the host's /usr/include or
# /usr/local/include, the folder is searched after the compiler's own ones
# (-idirafter), so that a cross compiler still finds its own C library.

# Where this file lies, read before any later include changes the list.
norvane_mk_dir := $(dir $(lastword $(MAKEFILE_LIST)))

NORVANE ?= norvane
NORVANE_OUT ?= norvane_headers
NORVANE_INCLUDE_DIR ?= $(abspath $(norvane_mk_dir)../include)
ifneq ($(filter /usr/include /usr/local/include,$(NORVANE_INCLUDE_DIR)),)
CPPFLAGS += -idirafter $(NORVANE_INCLUDE_DIR)
else
CPPFLAGS += -I$(NORVANE_INCLUDE_DIR)
endif

# The conversion runs in $(NORVANE_OUT), so a path to the converter is made
# absolute.
norvane_command = $(if $(findstring /,$(NORVANE)),$(abspath $(NORVANE)),$(NORVANE))

$(NORVANE_OUT)/%.h: %.bmp $(if $(findstring /,$(NORVANE)),$(NORVANE))
	@case '$*' in \
	  */*) \
	    echo "norvane.mk: $@: headers are made directly in $(NORVANE_OUT), not in a folder below it" >&2; \
	    exit 1;; \
	  *.*) \
	    echo "norvane.mk: $<: the header would be named after '$*' up to its first \".\";" \
	         "name the bitmap <name>.bmp with no other \".\" in it" >&2; \
	    exit 1;; \
	  ''|[0-9]*|*[!A-Za-z0-9_]*) \
	    echo "norvane.mk: $<: its macro name would be '$*' in capitals, which is not a C identifier;" \
	         "rename the file so that the part before its first \".\" holds only letters, digits and '_'" \
	         "and does not begin with a digit" >&2; \
	    exit 1;; \
	esac
	@mkdir -p '$(NORVANE_OUT)'
	cp '$<' '$(NORVANE_OUT)/$(notdir $<)'
	@# The converter ends its one message without a line end; it is printed
	@# with one in a single write, so that parallel jobs do not split it.
	@message=$$(cd '$(NORVANE_OUT)' && '$(norvane_command)' '$(notdir $<)'); status=$$?; \
	  printf '%s\n' "$$message"; exit $$status
