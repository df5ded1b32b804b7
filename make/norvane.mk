# norvane.mk: C headers from bitmaps in a plain Makefile.
#
#   include /usr/share/norvane/norvane.mk
#   vpath %.bmp art                # where the bitmaps are, if not here
#   main.o: main.c $(NORVANE_OUT)/ship.h
#   	$(CC) $(CFLAGS) -I$(NORVANE_OUT) -c main.c
#
# $(NORVANE_OUT)/<name>.h is made from <name>.bmp: the bitmap is copied into
# $(NORVANE_OUT) and converted there under its bare name, so that the macro
# is <name> in capitals, a clean identifier, and no header lands beside the
# bitmap. A <name> that would give no C identifier is refused.

NORVANE ?= norvane
NORVANE_OUT ?= norvane_headers

$(NORVANE_OUT)/%.h: %.bmp
	@case '$*' in \
	  ''|[0-9]*|*[!A-Za-z0-9_]*) \
	    echo "norvane.mk: $<: its macro name would be '$*' in capitals, which is not a C identifier;" \
	         "rename the file so that the part before its first \".\" holds only letters, digits and '_'" \
	         "and does not begin with a digit" >&2; \
	    exit 1;; \
	esac
	@mkdir -p '$(NORVANE_OUT)'
	cp '$<' '$(NORVANE_OUT)/$(notdir $<)'
	@# The converter ends its one message without a line end.
	@cd '$(NORVANE_OUT)' && '$(NORVANE)' '$(notdir $<)'; status=$$?; echo; exit $$status
