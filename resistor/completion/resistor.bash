# bash completion for resistor(1): commands, options, option values, series
# names and band colours. Installed as
# share/bash-completion/completions/resistor; it needs nothing but bash.

_resistor() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  local prev=${COMP_WORDS[COMP_CWORD-1]}
  # "--series=E2" reaches us as "--series", "=", "E2".
  if [[ $prev == "=" && $COMP_CWORD -ge 2 ]]; then
    prev=${COMP_WORDS[COMP_CWORD-2]}
  elif [[ $cur == "=" ]]; then
    prev=${COMP_WORDS[COMP_CWORD-1]}
    cur=""
  fi

  local commands="bands value nearest series combine divider"
  local colours="pink silver gold black brown red orange yellow green blue violet grey white"
  local series="E3 E6 E12 E24 E48 E96 E192"
  local common="--json --no-color --color --help --version"
  local band_options="-b --bands -t --tolerance --tcr"

  case $prev in
    --color)
      COMPREPLY=($(compgen -W "auto always never" -- "$cur"))
      return
      ;;
    -b | --bands)
      COMPREPLY=($(compgen -W "3 4 5 6" -- "$cur"))
      return
      ;;
    -t | --tolerance)
      COMPREPLY=($(compgen -W "20 10 5 2 1 0.5 0.25 0.1 0.05 0.02 0.01 M K J G F D C B W P L" -- "${cur^^}"))
      return
      ;;
    --tcr)
      COMPREPLY=($(compgen -W "250 100 50 25 20 15 10 5 1" -- "$cur"))
      return
      ;;
    -s | --series)
      COMPREPLY=($(compgen -W "$series" -- "${cur^^}"))
      return
      ;;
    --decade)
      COMPREPLY=($(compgen -W "1m 10m 100m 1 10 100 1k 10k 100k 1M 10M 100M 1G 10G 100G" -- "$cur"))
      return
      ;;
    -n | --parts)
      COMPREPLY=($(compgen -W "1 2 3" -- "$cur"))
      return
      ;;
    # Ranges, ratios and voltages are typed, not completed.
    --range | --total | --ratio | --vin | --vout)
      COMPREPLY=()
      return
      ;;
  esac

  # The command, and the words after it that are not options.
  local command="" i word
  local -a operands=()
  for ((i = 1; i < COMP_CWORD; i++)); do
    word=${COMP_WORDS[i]}
    case $word in
      -b | --bands | -t | --tolerance | --tcr | -s | --series | --decade | -n | --parts | --range | --total | \
        --ratio | --vin | --vout)
        ((i++))
        [[ ${COMP_WORDS[i]} == "=" ]] && ((i++))
        ;;
      -?*) ;;
      *)
        if [[ -z $command && " $commands " == *" $word "* ]]; then
          command=$word
        else
          operands+=("$word")
        fi
        ;;
    esac
  done

  if [[ $cur == -* ]]; then
    local options=$common
    case $command in
      bands | "") options+=" $band_options" ;;
      nearest) options+=" -s --series" ;;
      series) options+=" --decade" ;;
      combine) options+=" -s --series -n --parts --range" ;;
      divider) options+=" --ratio --vin --vout -s --series --total" ;;
    esac
    COMPREPLY=($(compgen -W "$options" -- "$cur"))
    return
  fi

  case $command in
    "")
      if ((${#operands[@]} == 0)); then
        # A command, or the first band of a code.
        COMPREPLY=($(compgen -W "$commands $colours" -- "${cur,,}"))
      elif [[ " $colours purple gray " == *" ${operands[0],,} "* ]]; then
        COMPREPLY=($(compgen -W "$colours" -- "${cur,,}"))
      fi
      ;;
    value)
      COMPREPLY=($(compgen -W "$colours" -- "${cur,,}"))
      ;;
    series)
      ((${#operands[@]} == 0)) && COMPREPLY=($(compgen -W "$series" -- "${cur^^}"))
      ;;
  esac
  # bands, nearest and combine take a value, which is not completed; divider
  # takes only options.
  return 0
}

complete -F _resistor resistor
