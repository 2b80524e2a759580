# bash completion for varnex-cli                           -*- shell-script -*-

_varnex_cli() {
    local cur prev words cword
    _init_completion || return

    # The commands as the program lists them, so that a new one completes too.
    local commands
    commands=$("$1" --help 2>/dev/null | sed -n 's/^  \([a-z][a-z]*\)\t.*/\1/p')
    if ((cword == 1)); then
        COMPREPLY=($(compgen -W "$commands batch --serve --help --version" -- "$cur"))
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
        --p | --m | -j)
            return
            ;;
        --command)
            COMPREPLY=($(compgen -W "$commands" -- "$cur"))
            return
            ;;
    esac
    if [[ ${words[1]} == batch ]]; then
        COMPREPLY=($(compgen -W "-j --command --y --z --r --p --m" -- "$cur"))
        return
    fi
    COMPREPLY=($(compgen -W "--x --y --z --r --p --m --latex --working" -- "$cur"))
} &&
    complete -F _varnex_cli varnex-cli

# ex: filetype=sh
