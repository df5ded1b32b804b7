# norvane.mk: C headers from bitmaps and pictures in a plain Makefile.
#
#   include /usr/share/norvane/norvane.mk
#   vpath %.bmp art                # where the bitmaps are, if not here
#   vpath %.png art                # and the pictures
#   NORVANE_PREP_FLAGS = --colours floyd-steinberg
#   main.o: main.c $(NORVANE_OUT)/ship.h
#   	$(CC) $(CFLAGS) $(CPPFLAGS) -I$(NORVANE_OUT) -c main.c
#
# $(NORVANE_OUT)/<name>.h is made from <name>.bmp: the bitmap is copied into
# $(NORVANE_OUT) and converted there under its bare name, so that the macro
# is <name> in capitals, a clean identifier, and no header lands beside the
# bitmap. A <name> that would give no C identifier is refused, and so is one
# with a "." in it: name the bitmap <name>.bmp.
#
# Where there is no <name>.bmp, the header is made from the picture
# <name>.png (or .jpg, .jpeg, .gif): norvane-prep makes it into
# $(NORVANE_OUT)/<name>.bmp with NORVANE_PREP_FLAGS (--colours, --bits,
# --background; set it for one header as a target-specific variable, and
# write a colour's "#" as "\#" in a Makefile), and that is converted. The
# header is made again when the picture or its flags change: the flags are
# kept in $(NORVANE_OUT)/<name>.prep-flags.
#
# NORVANE is the converter and NORVANE_PREP the picture tool: each a command
# on PATH, or a path to it, which the headers then depend on.
#
# NORVANE_INCLUDE_DIR is the folder of norvane/pixels.h, which reads the
# pixels a header lists; CPPFLAGS gets it for the built-in rules, and a recipe
# of its own passes $(CPPFLAGS). Installed in the host's /usr/include or
# /usr/local/include, the folder is searched after the compiler's own ones
# (-idirafter), so that a cross compiler still finds its own C library.

# Where this file lies, read before any later include changes the list.
norvane_mk_dir := $(dir $(lastword $(MAKEFILE_LIST)))
# The including Makefile's default goal stays its own: the rule below that
# forces the flags' check is no goal.
norvane_default_goal := $(.DEFAULT_GOAL)

NORVANE ?= norvane
NORVANE_PREP ?= norvane-prep
NORVANE_OUT ?= norvane_headers
NORVANE_INCLUDE_DIR ?= $(abspath $(norvane_mk_dir)../include)
ifneq ($(filter /usr/include /usr/local/include,$(NORVANE_INCLUDE_DIR)),)
CPPFLAGS += -idirafter $(NORVANE_INCLUDE_DIR)
else
CPPFLAGS += -I$(NORVANE_INCLUDE_DIR)
endif
NORVANE_PREP_FLAGS ?=

# The conversion runs in $(NORVANE_OUT), so a path to a program is made absolute.
norvane_path = $(if $(findstring /,$(1)),$(abspath $(1)),$(1))
norvane_command = $(call norvane_path,$(NORVANE))
norvane_prep_command = $(call norvane_path,$(NORVANE_PREP))
norvane_program_dependency = $(if $(findstring /,$(1)),$(1))
# Each flag a word of its own in quotes, so that the shell takes the "#" of
# "--background #FFFFFF" as a character, not as the start of a comment.
norvane_prep_words = $(foreach flag,$(NORVANE_PREP_FLAGS),'$(flag)')

# Refuses a header name that does not make a clean macro; $(1) is the source file.
define norvane_check_name
@case '$*' in \
  */*) \
    echo "norvane.mk: $@: headers are made directly in $(NORVANE_OUT), not in a folder below it" >&2; \
    exit 1;; \
  *.*) \
    echo "norvane.mk: $(1): the header would be named after '$*' up to its first \".\";" \
         "name the file <name>$(suffix $(1)) with no other \".\" in it" >&2; \
    exit 1;; \
  ''|[0-9]*|*[!A-Za-z0-9_]*) \
    echo "norvane.mk: $(1): its macro name would be '$*' in capitals, which is not a C identifier;" \
         "rename the file so that the part before its first \".\" holds only letters, digits and '_'" \
         "and does not begin with a digit" >&2; \
    exit 1;; \
esac
@mkdir -p '$(NORVANE_OUT)'
endef

# The converter ends its one message without a line end; it is printed with
# one in a single write, so that parallel jobs do not split it.
define norvane_convert
@message=$$(cd '$(NORVANE_OUT)' && '$(norvane_command)' '$(1)'); status=$$?; \
  printf '%s\n' "$$message"; exit $$status
endef

$(NORVANE_OUT)/%.h: %.bmp $(call norvane_program_dependency,$(NORVANE))
	$(call norvane_check_name,$<)
	cp '$<' '$(NORVANE_OUT)/$(notdir $<)'
	$(call norvane_convert,$(notdir $<))

# The flags a picture's header was made with, rewritten only when they
# differ, so that the header is older than them only after a change.
$(NORVANE_OUT)/%.prep-flags: norvane-always
	@mkdir -p '$(NORVANE_OUT)'
	@printf '%s\n' '$(NORVANE_PREP_FLAGS)' | cmp -s - '$@' 2>/dev/null || printf '%s\n' '$(NORVANE_PREP_FLAGS)' > '$@'
.PRECIOUS: $(NORVANE_OUT)/%.prep-flags
.PHONY: norvane-always
norvane-always:

define norvane_picture_rule
$$(NORVANE_OUT)/%.h: %.$(1) $$(NORVANE_OUT)/%.prep-flags $$(call norvane_program_dependency,$$(NORVANE)) \
    $$(call norvane_program_dependency,$$(NORVANE_PREP))
	$$(call norvane_check_name,$$<)
	'$$(norvane_prep_command)' $$(norvane_prep_words) '$$<' -o '$$(NORVANE_OUT)/$$*.bmp'
	$$(call norvane_convert,$$*.bmp)
endef
$(foreach suffix,png jpg jpeg gif,$(eval $(call norvane_picture_rule,$(suffix))))
.DEFAULT_GOAL := $(norvane_default_goal)
