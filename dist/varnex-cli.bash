# bash completion for varnex-cli                           -*- shell-script -*-

_varnex_cli() {
    local cur prev words cword
    _init_completion || return

    if ((cword == 1)); then
        # The commands as the program lists them, so that a new one completes too.
        local commands
        commands=$("$1" --help 2>/dev/null | sed -n 's/^  \([a-z][a-z]*\)\t.*/\1/p')
        COMPREPLY=($(compgen -W "$commands --serve --help --version" -- "$cur"))
        return
    fi
    # --serve, --help and --version take nothing after them.
    [[ ${words[1]} == -* ]] && return

    case $prev in
        --x | --y | --z | --r)
            # A box's text as typed; @FILE reads it from a file.
            if [[ $cur == @* ]]; then
                local file
                compopt -o filenames -o nospace 2>/dev/null
                while IFS= read -r file; do
                    [[ -d $file ]] && file+=/
                    COMPREPLY+=("@$file")
                done < <(compgen -f -- "${cur#@}")
            fi
            return
            ;;
        --p | --m)
            return
            ;;
    esac
    COMPREPLY=($(compgen -W "--x --y --z --r --p --m --latex --working" -- "$cur"))
} &&
    complete -F _varnex_cli varnex-cli

# ex: filetype=sh
